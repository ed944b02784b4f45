/*
 * Renders the shake screens into PNG pictures through saveShake, staging each one straight on the
 * award overlay instead of through a real shake request. Each test opens the home list and waits
 * for its cards first. It then stages a wheel, a result panel or a tip, advances the clock and
 * saves the picture. Most pictures are then checked with hasInk.
 */
#include <gtest/gtest.h>

#include "ShakeTestSupport.h"
#include "home/TipLoginGIFView.h"
#include "home/TipSeeMerchantGIFView.h"
#include "home/TipShakeGIFView.h"

namespace {

// Pictures of the wheel mid-spin, each panel kind and the three tips, in
// build/screens/shake/.
class ShakeRenderTest : public ShakeTest {
 protected:
  ShakeAwardView* stage(const QVariantMap& reply, int tag) {
    ShakeAwardView* overlay = ShakeAwardView::defaultShakeAward();
    overlay->setCurrentModel(shakeModel(reply));
    overlay->judgeResultViewWithTag(tag, "1001");
    return overlay;
  }
  // A picture counts as drawn when it is non-null and its centre pixel differs from the pixel at
  // (2, 2). A blank single-colour image fails this check.
  static bool hasInk(const QImage& image) {
    return !image.isNull() &&
           image.pixel(image.width() / 2, image.height() / 2) != image.pixel(2, 2);
  }
};

TEST_F(ShakeRenderTest, WheelMidSpin) {
  HomeADListViewController* screen = openHome();
  ASSERT_TRUE(waitForAds(screen));
  stage(shakeReply("1", "0", "3"), 1);
  // The wheel's result panel only appears about 8 s after staging, so at 3 s the wheel is still
  // spinning.
  advance(3);
  EXPECT_TRUE(hasInk(saveShake("wheel_spinning.png")));
}

TEST_F(ShakeRenderTest, PanelKinds) {
  HomeADListViewController* screen = openHome();
  ASSERT_TRUE(waitForAds(screen));
  struct Case {
    const char* file;
    QVariantMap reply;
  };
  QVariantMap refused = shakeReply("1", "1", {});
  for (const Case& c :
       {Case{"panel_goods.png", shakeReply("3", "0", "3")},
        Case{"panel_coins.png", shakeReply("3", "0", "1", eightAwards(), "0")},
        Case{"panel_lost.png", shakeReply("3", "0", "2")}, Case{"panel_refused.png", refused}}) {
    SCOPED_TRACE(c.file);
    ShakeAwardView* overlay = ShakeAwardView::defaultShakeAward();
    overlay->setCurrentModel(shakeModel(c.reply));
    // Only a played reply (status "0") is judged as a result. Refusals go through the error
    // animation, which ends in the refused panel.
    if (c.reply.value("status") == "0")
      overlay->judgeResultViewWithTag(3, "1001");
    else
      overlay->startShakeAnimationWithError();
    advance(2.5);
    EXPECT_TRUE(hasInk(saveShake(c.file)));
    // Clears the overlay so that the next case stages on its own.
    ShakeAwardView::destory();
    advance(0.1);
  }
}

TEST_F(ShakeRenderTest, Tips) {
  HomeADListViewController* screen = openHome();
  ASSERT_TRUE(waitForAds(screen));
  struct Case {
    const char* file;
    TipGIFView* tip;
  };
  for (const Case& c : {Case{"tip_login.png", TipLoginGIFView::defaultNibView()},
                        Case{"tip_shake.png", TipShakeGIFView::defaultNibView()},
                        Case{"tip_seemerchant.png", TipSeeMerchantGIFView::defaultNibView()}}) {
    c.tip->show();
    advance(0.5);
    saveShake(c.file);
    c.tip->dismissnow();
    advance(0.1);
  }
}

}  // namespace
