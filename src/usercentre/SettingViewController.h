#pragma once

#include <functional>

#include "core/ui/BaseViewController.h"

class Button;
class Label;
class Switch;
class View;

// The settings ("Setting" / "SettingNav"): the shake sound, the win and lose
// sounds and the push switch (all kept by FLClient), the new-user guide again,
// the rating, the image cache's clearing and the version. Rows are rounded to
// half their height with a thin grey border.
class SettingViewController : public BaseViewController {
  Q_OBJECT
 public:
  static const QString kCacheClearedText;  // "缓存清理成功!"

  // Shows the new-user guide; the app installs it (the guide lives in the
  // shell, above this library). Without one the guide button logs only.
  static void setGuideShower(std::function<void()> shower);

  // Rounds a row: corner radius half its height, black border at 0.2, 0.5 wide.
  static void roundwithGray(View* view);

  void shakeMusicSwitched();
  void zjMusicSwitched();
  void pushMusicSwitched();
  void guidPressed();
  void gradePressed();
  void cleanCachePressed();

  View* shakeMusicBg() const { return m_shakeMusicBg; }
  View* zjMusicBg() const { return m_zjMusicBg; }
  View* pushMusicBg() const { return m_pushMusicBg; }
  Switch* shakeMusicSwitch() const { return m_shakeMusicSwitch; }
  Switch* zjMusicSwitch() const { return m_zjMusicSwitch; }
  Switch* pushMusicSwitch() const { return m_pushMusicSwitch; }
  Button* userGuide() const { return m_userGuide; }
  Button* grade() const { return m_grade; }
  Button* cleanCache() const { return m_cleanCache; }
  Button* editionInspection() const { return m_editionInspection; }

 protected:
  void viewDidLoad() override;

 private:
  View* addSwitchRow(double y, const QString& title, Switch** toggle);
  Button* addButtonRow(double y, const QString& title, const QString& value = QString());

  View* m_shakeMusicBg = nullptr;
  View* m_zjMusicBg = nullptr;
  View* m_pushMusicBg = nullptr;
  Switch* m_shakeMusicSwitch = nullptr;
  Switch* m_zjMusicSwitch = nullptr;
  Switch* m_pushMusicSwitch = nullptr;
  Button* m_userGuide = nullptr;
  Button* m_grade = nullptr;
  Button* m_cleanCache = nullptr;
  Button* m_editionInspection = nullptr;
};
