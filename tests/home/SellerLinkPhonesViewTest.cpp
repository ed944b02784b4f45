#include <gtest/gtest.h>

#include <QPointer>
#include <QUrl>

#include "GamesTestSupport.h"
#include "core/ui/FLAlertView.h"
#include "home/SellerLinkPhonesView.h"
#include "platform/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pasteboard.h"

namespace {

class SellerLinkPhonesViewTest : public GamesTest {
 protected:
  void SetUp() override {
    GamesTest::SetUp();
    UrlOpener::setHandler([this](const QUrl& url) {
      opened << url.toString();
      return dials;
    });
    Pasteboard::setString("before");
  }
  void TearDown() override {
    UrlOpener::setHandler({});
    GamesTest::TearDown();
  }
  SellerLinkPhonesView* showPopup(const QString& phone) {
    auto* popup = new SellerLinkPhonesView;
    popup->setHotline("400-800-0000");
    popup->setSellerPhone(phone);
    EXPECT_TRUE(popup->show());
    advance(SellerLinkPhonesView::kShowSeconds);
    return popup;
  }
  QStringList opened;
  bool dials = true;
};

}  // namespace

// Each tag's action: copies put the number on the pasteboard, show the
// confirmation and close 1.0 s later; calls go through the URL opener and
// leave the pop-up open; other tags do nothing.
TEST_F(SellerLinkPhonesViewTest, ActionsByTag) {
  struct Case {
    int tag;
    QString phone;
    QString pasted;  // pasteboard afterwards
    QString result;  // confirmation text; empty: none shown
    QString url;     // opened URL; empty: none
    bool closes;
  };
  const Case cases[] = {
      {0, "0571-88886666", "0571-88886666", "已成功复制商家电话:\n0571-88886666", "", true},
      {0, "", "", "已成功复制商家电话:\n", "", true},  // no number: an empty line
      {1, "0571-88886666", "before", "", "tel:0571-88886666", false},
      {2, "0571-88886666", "400-800-0000", "已成功复制客服电话:\n400-800-0000", "", true},
      {3, "0571-88886666", "before", "", "tel:400-800-0000", false},
      {7, "0571-88886666", "before", "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    Pasteboard::setString("before");
    opened.clear();
    QPointer<SellerLinkPhonesView> popup = showPopup(c.phone);
    if (c.tag < 4) {
      ASSERT_TRUE(Touch::tap(popup->buttons().at(c.tag)));
    } else {
      popup->managePhones(c.tag);
    }
    EXPECT_EQ(Pasteboard::string(), c.pasted);
    EXPECT_EQ(popup->resultLabel()->isHidden(), c.result.isEmpty());
    EXPECT_EQ(popup->contentView()->isHidden(), !c.result.isEmpty());
    if (!c.result.isEmpty()) {
      EXPECT_EQ(popup->resultLabel()->text(), c.result);
    }
    EXPECT_EQ(opened, c.url.isEmpty() ? QStringList() : QStringList{c.url});
    advance(SellerLinkPhonesView::kCopiedCloseDelay - 0.1);
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->isDismissing());
    advance(0.1 + SellerLinkPhonesView::kDismissSeconds + 0.1);
    EXPECT_EQ(popup.isNull(), c.closes);
    if (popup) {
      popup->dismiss();
      advance(1);
    }
  }
}

// After a copy no tap closes the pop-up early; before, a tap inside the box
// keeps it and a tap outside closes it.
TEST_F(SellerLinkPhonesViewTest, TapsOutsideAndAfterCopy) {
  QPointer<SellerLinkPhonesView> popup = showPopup("123");
  const QRectF box = popup->backview()->frame();
  ASSERT_TRUE(Touch::tap(popup, box.center() + QPointF(0, box.height() / 2 - 3)));
  advance(1);
  ASSERT_TRUE(popup);
  popup->managePhones(SellerLinkPhonesView::CopySeller);
  Touch::tap(popup, QPointF(5, 5));
  advance(0.5);
  EXPECT_TRUE(popup && !popup->isDismissing());
  advance(0.5 + SellerLinkPhonesView::kDismissSeconds + 0.1);
  EXPECT_TRUE(popup.isNull());

  QPointer<SellerLinkPhonesView> other = showPopup("123");
  ASSERT_TRUE(Touch::tap(other, QPointF(5, 5)));
  advance(SellerLinkPhonesView::kDismissSeconds + 0.1);
  EXPECT_TRUE(other.isNull());
}

// A number the dialler refuses (not dialable text, or no handler on this
// desktop) says so in an alert and opens nothing.
TEST_F(SellerLinkPhonesViewTest, CallThatCannotDial) {
  QPointer<SellerLinkPhonesView> popup = showPopup("javascript:alert(1)");
  popup->managePhones(SellerLinkPhonesView::CallSeller);
  EXPECT_TRUE(opened.isEmpty());
  ASSERT_EQ(FLAlertView::alertsOnScreen().size(), 1);
  EXPECT_EQ(FLAlertView::alertsOnScreen().first()->msgLabel()->text(),
            SellerLinkPhonesView::kCannotCallText);
  FLAlertView::dismissNewest();
  dials = false;
  popup->managePhones(SellerLinkPhonesView::CallHotline);
  EXPECT_EQ(opened, QStringList{"tel:400-800-0000"});
  EXPECT_EQ(FLAlertView::alertsOnScreen().size(), 1);
  advance(1);
}

TEST_F(SellerLinkPhonesViewTest, Render) {
  showPopup("0571-88886666");
  save("seller_phones.png");
  auto* copied = showPopup("0571-88886666");
  copied->managePhones(SellerLinkPhonesView::CopyHotline);
  advance(0.1);
  save("seller_phones_copied.png");
  advance(2);
}
