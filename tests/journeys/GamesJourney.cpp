/*
 * Drives a signed-in user through the ad-code entry twice, first 222222 and then 33333333, each
 * time shaking in the room, waiting up to 12 or 15 s for the result panel and backing out through
 * whichever of the prompt and room is still up. It then opens the scanner, with a generated QR
 * picture of 222222 in place of a camera, and follows it into the room.
 */
#include <QProcess>
#include <QTemporaryDir>

#include "JourneyRunner.h"
#include "community/ADCodeScanViewController.h"
#include "community/QrCameraReader.h"

// Games: the ad-code entry with 222222 (a slot machine) and 33333333 (a
// nine-grid), each to its result panel.
JOURNEY(Games, nullptr) {
  ASSERT_TRUE(app->startSignedIn());
  ASSERT_TRUE(app->passHomeTips());
  ASSERT_TRUE(app->tapText("home_ad_scan"));
  app->run(1);
  app->shot("ad-code");
  ASSERT_TRUE(app->fill("请输入摇奖码", "222222"));
  ASSERT_TRUE(app->tapText("确定"));
  app->run(1.5);
  app->shot("room");
  ASSERT_TRUE(app->waitForText("摇奖码房间"));
  app->shake();
  app->run(1);
  app->shot("slot-machine");
  // Kept rather than asserted so the screenshot below is taken before the verdict.
  const bool slotResult = app->waitFor([&] { return app->shows("下一个"); }, 12);
  app->run(2);
  app->shot("slot-result");
  // findShown ignores covers while shows does not, so this tells a hidden panel from a missing
  // one.
  EXPECT_TRUE(slotResult) << (app->findShown("下一个") ? "the result panel is covered"
                                                       : "no result panel");
  if (app->shows("下一个")) {
    ASSERT_TRUE(app->tapText("下一个"));
    app->run(1.5);
  }
  // The room has one ad: moving on asks for another code.
  app->shot("room-again");
  EXPECT_TRUE(app->shows("请重新输入摇奖码!"));
  if (app->shows("确定")) {
    ASSERT_TRUE(app->tapText("确定"));
    app->run(1);
  }
  if (app->shows("摇奖码房间")) {
    ASSERT_TRUE(app->tapText("back_btn_w"));
    app->run(1);
  }
  app->shot("back");
  // The field is found by the code it still holds; fill selects and deletes that text before
  // typing.
  ASSERT_TRUE(app->fill("222222", "33333333"));
  ASSERT_TRUE(app->tapText("确定"));
  app->run(1.5);
  app->shot("room-2");
  app->shake();
  app->run(1);
  app->shot("nine-grid");
  const bool gridResult = app->waitFor([&] { return app->shows("下一个"); }, 15);
  app->run(2);
  app->shot("nine-grid-result");
  EXPECT_TRUE(gridResult) << (app->findShown("下一个") ? "the result panel is covered"
                                                       : "no result panel");
  if (app->shows("下一个")) {
    ASSERT_TRUE(app->tapText("下一个"));
    app->run(1.5);
  }
  if (app->shows("确定")) {
    ASSERT_TRUE(app->tapText("确定"));
    app->run(1);
  }
  if (app->shows("摇奖码房间")) {
    ASSERT_TRUE(app->tapText("back_btn_w"));
    app->run(1);
  }
  app->shot("back-2");
  // The scanner: no camera here, so a picture of the code chosen in the file
  // dialog (the dialog answers with a QR picture of 222222).
  QTemporaryDir dir;
  const QString picture = dir.filePath("code.png");
  // qrencode writes a PNG at eight pixels a module, and any non-zero exit stops the journey.
  ASSERT_EQ(QProcess::execute("qrencode", {"-o", picture, "-s", "8", "222222"}), 0)
      << "qrencode is missing";
  // These hooks are static: the picker answers with the picture, and the false probe keeps the
  // scanner off the camera.
  ADCodeScanViewController::setFilePicker([picture](QWidget*) { return picture; });
  QrCameraReader::setCameraProbe([] { return false; });
  ASSERT_TRUE(app->tapText("qr_code"));
  app->run(1);
  app->shot("scanner");
  ASSERT_TRUE(app->tapText("选择二维码图片"));
  app->run(1);
  app->shot("scanned");
  ASSERT_TRUE(app->waitForText("摇奖码:222222"));
  ASSERT_TRUE(app->tapText("进入活动"));
  app->run(1.5);
  app->shot("scanned-room");
  EXPECT_TRUE(app->waitForText("摇奖码房间"));
  // Cleared so later journeys in this process get the usual picker and probe.
  ADCodeScanViewController::setFilePicker({});
  QrCameraReader::setCameraProbe({});
}
