#pragma once

#include <QDir>
#include <QImage>

#include "TestEnv.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiTestSupport.h"

// The games' and effects' views in a 375 x 667 window on the manual clock;
// screenshots go to build/screens/games/.
class GamesTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Screen::setMainScreenSize(QSizeF(375, 667));
  }
  QImage save(const QString& name) {
    const QImage image = window->grab().toImage();
    QDir().mkpath(TestEnv::outputDir() + "/games");
    image.save(TestEnv::outputDir() + "/games/" + name);
    return image;
  }
};
