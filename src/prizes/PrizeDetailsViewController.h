#pragma once

#include <QList>
#include <QPointer>
#include <functional>
#include <optional>

#include "api/PrizeRecords.h"
#include "core/net/ApiEndpoint.h"
#include "core/ui/BaseViewController.h"
#include "platform/ui/TableView.h"
#include "prizes/BasePrizeBottomViewDelegate.h"

class BasePrizeBottomView;
class Button;
class PrizeImageView;

// One prize's detail: picture, name, merchant, description and validity, use
// rules, two phone rows and the ways of exchange, with the action bar that
// fits the prize's state at the foot. The caller sets where the prize comes
// from (prizeFromType 0 official, 1 the user's, 2 treasure room, 3 ad prize,
// 4/5 unpaid order) and its state (prizeStatusType 0-6, which picks the bar)
// with the ids, then pushes the screen.
//
// The screen posts kNotificationPrizeInfoUpdate (the detail as the server
// gave it) and kNotificationUserSellPrizeInfoUpdate (the cheapest other-user
// offer), each as its record's dictionary, with itself as the sender; its
// bars listen to it alone. It refetches on "kNotificationPrizeListNeedUpdate"
// and "UpadateSellInfoList" from anyone.
//
// Its jobs live in one file each: the screen and its layout (this class's
// .cpp), loading the detail (PrizeDetailsLoading), the table of rows
// (PrizeDetailsTable), the phone rows' sheet (PrizeDetailsPhone), the bar per
// state (PrizeDetailsBar), buying, paying and the screens they open
// (PrizeDetailsActions), actions on a held prize (PrizeDetailsHolding) and
// exchanging it (PrizeDetailsExchange).
class PrizeDetailsViewController : public BaseViewController,
                                   public TableViewDataSource,
                                   public BasePrizeBottomViewDelegate {
  Q_OBJECT
 public:
  static const QString kStoryboard;  // "PrizeDetail"
  static const QString kIdentifier;  // "PrizeDetailsViewController"
  // The customer-service number, the deployment's hotline (OfficialSettings):
  // without separators (the service row), and dashed 3-3-4 when it has ten
  // digits, else as configured (an official prize's merchant phone).
  static QString servicePhone();
  static QString servicePhoneDashed();
  static constexpr double kBarHeight = 60;

  PrizeDetailsViewController();
  ~PrizeDetailsViewController() override;

  // --- Inputs -----------------------------------------------------------------
  int prizeFromType() const { return m_fromType; }
  void setPrizeFromType(int type) { m_fromType = type; }
  int prizeStatusType() const { return m_statusType; }
  void setPrizeStatusType(int type) { m_statusType = type; }
  QString prizeID() const { return m_prizeID; }
  void setPrizeID(const QString& id) { m_prizeID = id; }
  QString exchangeID() const { return m_exchangeID; }
  void setExchangeID(const QString& id) { m_exchangeID = id; }
  QString payID() const { return m_payID; }
  void setPayID(const QString& id) { m_payID = id; }
  bool needChickPrizeOwn() const { return m_needChickPrizeOwn; }
  void setNeedChickPrizeOwn(bool need) { m_needChickPrizeOwn = need; }

  // --- State ------------------------------------------------------------------
  const std::optional<PrizeDetailItem>& prizeInfo() const { return m_prizeInfo; }
  const QList<AccountItem>& otherUserSellData() const { return m_otherUserSellData; }
  bool isPresentDismiss() const { return m_isPresentDismiss; }
  TableView* tableView() const { return m_table; }
  View* buttomView() const { return m_buttomView; }
  BasePrizeBottomView* bottomBar() const { return m_bar; }
  PrizeImageView* prizeImageView() const { return m_imageView; }

  void fetchPrizeDetailsData();
  void fetchSellInfoList();
  // The phone sheet of a phone row ("%@:%@", "呼叫", "复制", "取消").
  void showPhoneSheet(const QString& target, const QString& phone);
  void goback();

  // --- Bar events -------------------------------------------------------------
  void adPayBottomPayAction(BasePrizeBottomView*) override;
  void notPayBottomPayAction(BasePrizeBottomView*) override;
  void notExchangedBottomDeleteAction(BasePrizeBottomView*) override;
  void notExchangedBottomSellAction(BasePrizeBottomView*) override;
  void notExchangedBottomExchangeAction(BasePrizeBottomView*) override;
  void givingBottomExchangeAction(BasePrizeBottomView*) override;
  void exchangedBottomCopyAction(BasePrizeBottomView*) override;
  void exchangedBottomDeleteAction(BasePrizeBottomView*) override;
  void userDealBottomCancelAction(BasePrizeBottomView*) override;

  // --- Actions ----------------------------------------------------------------
  void adPayAction();
  void deleteOrGiveupPrize();
  void multipleChoiceGetPrize(const QList<int>& ways);
  void toMailGetPrize();
  void toShopGetPrize();
  void toOnlineGetPrize();
  void toOnlineRecharge();
  void toBankGetPrize();
  void exchangeLotteryTicket();
  // The exchange ways of `exchangetype`, trimmed, in order; 6 only for prize
  // type 8; unknown codes dropped.
  static QList<int> exchangeWays(const PrizeDetailItem& item);
  // Whether the prize cannot be bought now (by coin and money stock).
  static bool isSoldOut(const PrizeDetailItem& item);
  // The purchase mode when only one way is open (0-3).
  static int singlePurchaseMode(int fromType, const PrizeDetailItem& item);
  // Whether "呼叫" may open the number: digits, "+", "-" and blanks only.
  static bool isDialable(const QString& number);

  // --- TableViewDataSource ----------------------------------------------------
  int numberOfSections(TableView*) override { return 3; }
  int numberOfRows(TableView*, int section) override;
  TableViewCell* cellForRow(TableView* table, const IndexPath& indexPath) override;
  double heightForRow(TableView*, const IndexPath& indexPath) override;
  double heightForHeaderInSection(TableView*, int section) override;
  View* viewForHeaderInSection(TableView*, int section) override;

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

 private:
  void addBottomBar();
  // The bar of the status type now in place of the one shown.
  void replaceBottomBar();
  // After an unpaid order's refetch failed with `unpaidMsg`: the held prize it
  // became once paid, or the message.
  void fetchPaidPrize(const QString& unpaidMsg);
  // `received` is the detail as the server gave it.
  void detailArrived(const PrizeDetailItem& received, const QString& msg, ResultStatus status);
  void hideBarIfNeeded(const PrizeDetailItem& received);
  // The once-per-screen ownership check; true means go on now. `resend`
  // repeats the asking event once the user may go on.
  bool chickPrizeOwn(std::function<void()> resend);
  void openPurchase(int paytype);
  void exchangeBy(int way);
  // The common end of an action on a held prize.
  void finishHoldingAction(const QString& msg, ResultStatus status, bool postUserInfoChanged,
                           bool raisePoolBadge = false);
  // The block of an action on a held prize: finishHoldingAction, or only the
  // HUD away once the screen is gone.
  MsgResultBlock holdingDone(bool postUserInfoChanged, bool raisePoolBadge = false);
  // "提示" with the message and "确定".
  static void showTip(const QString& msg);
  void showBindingPhone();
  void checkSignInAfterBinding();
  void pushOrReport(const QString& storyboard, const QString& identifier,
                    const std::function<void(ViewController*)>& configure);

  int m_fromType = 0;
  int m_statusType = 0;
  QString m_prizeID;
  QString m_exchangeID;
  QString m_payID;
  bool m_needChickPrizeOwn = true;
  bool m_isPresentDismiss = false;
  enum class BindingStep { None, Binding, SigningIn };
  BindingStep m_binding = BindingStep::None;
  bool m_closing = false;

  std::optional<PrizeDetailItem> m_prizeInfo;
  QList<AccountItem> m_otherUserSellData;
  QString m_managePhone;

  TableView* m_table = nullptr;
  View* m_buttomView = nullptr;
  BasePrizeBottomView* m_bar = nullptr;
  PrizeImageView* m_imageView = nullptr;
  Button* m_back = nullptr;
};
