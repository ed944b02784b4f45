#pragma once

// The shake host: runs one screen's shakes from the request to the staged
// result. The home ad list and the ad-code shake room each own one.
//
// Games plug in through ShakeGame (ShakeGame.h says how): a game screen is
// registered with the storyboard registry, gets the won award and posts its
// end notification; the wheel is staged by the overlay itself.

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>

#include "api/ShakeAdvModel.h"
#include "core/net/ResultStatus.h"

class ViewController;

class ShakeHost : public QObject {
  Q_OBJECT
 public:
  static const QString kGameStoryboard;   // "HomeAD"
  static const QString kTigerIdentifier;  // "TigerShakeViewController"
  static const QString kNineIdentifier;   // "NineViewController"
  static constexpr double kTigerEndDelay = 1.2;

  // `screen` presents the games and the shares; the host lives as its child.
  explicit ShakeHost(ViewController* screen);
  ~ShakeHost() override;

  // Starts a shake of the ad: the shared overlay (made and shown dimmed when
  // there is none) takes the screen as its share parent and `resultBlock`
  // (called with kNextAdv), and the request goes out with `kpass`. A shake of
  // an ad whose request is still out is ignored: false, nothing sent.
  bool startShake(const QString& advid, const QString& kpass,
                  std::function<void(const QString& event)> resultBlock);
  bool isInFlight(const QString& advid) const { return m_inFlight.contains(advid); }

  // The shake as the model hands it back.
  void handleReply(const ShakeResult& result, const QString& msg, ResultStatus status);

  QString currentAdvId() const { return m_currentAdvId; }
  // The game screen of the running shake, kept until the next one.
  ViewController* gameScreen() const { return m_game; }

  void tigerEndAnimation();
  void nineEndAnimation();

 private:
  void presentGame(const QString& identifier, ShakeResult::Style style);
  void endGame();

  QPointer<ViewController> m_screen;
  QString m_currentAdvId;
  QSet<QString> m_inFlight;
  QPointer<ViewController> m_game;
  // The game whose end is awaited; Unknown when none.
  ShakeResult::Style m_gameStyle = ShakeResult::Style::Unknown;
};
