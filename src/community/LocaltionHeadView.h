#pragma once

#include <QList>
#include <QVariantList>
#include <functional>

#include "platform/ui/View.h"

class ActivityIndicatorView;
class Button;
class Label;

// The location choice's header: the auto-location button with its spinner,
// and up to three recent locations, newest first. A recent location's button
// posts kFLNotificationLocationChanged with its entry and hands its area id
// to the close block.
class LocaltionHeadView : public View {
  Q_OBJECT
 public:
  static constexpr double kHeight = 150;

  explicit LocaltionHeadView(double width);

  // Stops the spinner and shows `text` on the auto-location button.
  void setAutoCurrentLocation(const QString& text);
  // The recent locations, oldest first (FLClient::selectedLocations()).
  void setHistoryLocaltions(const QVariantList& list);
  void selectedHistory(Button* sender);
  // Rounded ends, tag -1, a thin grey border.
  static void setButtonRadius(Button* button);
  void setCloseBlock(std::function<void(const QString& areaId)> block) {
    m_closeBlock = std::move(block);
  }

  Button* autoLocalButton() const { return m_autoLocalButton; }
  ActivityIndicatorView* activityIndicator() const { return m_activityIndicator; }
  QList<Button*> historyButtons() const { return m_historyButtons; }
  Label* currentLocal() const { return m_currentLocal; }
  Label* historyLocal() const { return m_historyLocal; }

 private:
  Button* m_autoLocalButton;
  ActivityIndicatorView* m_activityIndicator;
  QList<Button*> m_historyButtons;
  Label* m_currentLocal;
  Label* m_historyLocal;
  QVariantList m_buttonList;
  std::function<void(const QString&)> m_closeBlock;
};
