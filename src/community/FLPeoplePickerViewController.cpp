/*
 * Drives the contact picker. viewDidLoad builds the table with its info header and index bar, then
 * refreshes. Each refresh groups the contacts from ContactsSource into m_sections, clears
 * m_compare and posts the whole address book to the server. The reply is matched back contact by
 * contact into m_compare, which stays parallel to m_sections. cellForRow styles each row from
 * m_status and that match. A row's button goes through confirmationFor and an alert, then either
 * sends an SMS invitation or gives the prize after a delay. m_matchGeneration lets only the reply
 * to the latest grouping land.
 */
#include "community/FLPeoplePickerViewController.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "api/OthersModel.h"
#include "api/UserInfoModel.h"
#include "community/CommunityLog.h"
#include "community/FLPeopleCell.h"
#include "core/net/OfficialSettings.h"
#include "core/ui/FLAlertView.h"
#include "core/ui/UIColorHexBinary.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/SmsSender.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/RefreshControlView.h"

namespace {
namespace st {
constexpr double kInfoHeight = 30;
constexpr double kInfoInset = 20;
constexpr double kInfoFont = 12;
constexpr double kSectionHeight = 22;
constexpr double kSectionFont = 13;
constexpr double kIndexWidth = 18;
constexpr double kIndexFont = 11;
constexpr double kIndexRow = 16;
}  // namespace st

const QString kTitle = QStringLiteral("温馨提示");
const QString kConfirm = QStringLiteral("确定");

// Keeps only digit characters, so "(01) 23-45" becomes "012345". Both the numbers sent to the
// server and those compared in setWithCompareArray go through it, so formatting on either side
// does not block a match.
QString digitsOf(const QString& text) {
  QString out;
  for (const QChar c : text)
    if (c.isDigit()) out += c;
  return out;
}

// The name sent to the server and compared against its reply: the family name when set, otherwise
// the full name. Both sides of the match use this same rule.
QString matchName(const Contact& contact) {
  return !contact.familyName.isEmpty() ? contact.familyName : contact.fullName;
}
}  // namespace

const QString FLPeoplePickerViewController::kInvitationText =
    QStringLiteral("我发现一个蕨光灯，真的是蕨光灯！快来一起发财吧！");

// Until setPrizeInfo is called, the give mode shows and sends placeholder prize data with id "0".
FLPeoplePickerViewController::FLPeoplePickerViewController()
    : m_prizeInfo{{"id", "0"}, {"name", "奖品名称"}} {}

// The digits of firstPhone(), in the same form as the server phones after digitsOf.
QString FLPeoplePickerViewController::matchPhone(const Contact& contact) {
  return digitsOf(contact.firstPhone());
}

std::optional<FLPeoplePickerViewController::Confirmation>
FLPeoplePickerViewController::confirmationFor(int mode,
                                              const std::optional<AddressBookMatch>& match,
                                              const Contact& contact, const QString& prizeName) {
  using Action = Confirmation::Action;
  // Mode 1 is give; any other value behaves as the friends mode.
  const bool give = mode == 1;
  // A matched contact takes the server entry's name and phone, not the contact's own.
  if (match) {
    const QString type = match->type();
    const QString name = match->name();
    const QString phone = match->phone();
    // PH entries get an SMS invitation in friends mode, or in give mode the prize together with an
    // invitation.
    if (type == QLatin1String("PH")) {
      if (!give)
        return Confirmation{QStringLiteral("邀请“%1(%2)”\n加入蕨光灯").arg(name, phone), kConfirm,
                            Action::Sms, phone, name};
      return Confirmation{
          QStringLiteral("奖品“%1”\n加入蕨光灯\n即将赠送给\n%2(%3)\n并邀请其加入蕨光灯")
              .arg(prizeName, name, phone),
          kConfirm, Action::Give, phone, name};
    }
    // WLP entries can only be given a prize and get their own button text. In friends mode they,
    // like any other type, get no confirmation, so the button does nothing.
    if (type == QLatin1String("WLP") && give)
      return Confirmation{
          QStringLiteral("奖品“%1”\n即将赠送给\n%2(%3)").arg(prizeName, name, phone),
          QStringLiteral("确定赠送"), Action::Give, phone, name};
    return std::nullopt;
  }
  // An unmatched contact uses its own name and its first number as stored, with formatting left
  // in, unlike matchPhone.
  const QString name = matchName(contact);
  const QString phone = contact.firstPhone();
  if (!give)
    return Confirmation{QStringLiteral("邀请“%1(%2)”\n加入蕨光灯").arg(name, phone), kConfirm,
                        Action::Sms, phone, name};
  return Confirmation{QStringLiteral("奖品“%1”\n即将赠送给\n%2(%3)\n并邀请其加入蕨光灯")
                          .arg(prizeName, name, phone),
                      kConfirm, Action::Give, phone, name};
}

void FLPeoplePickerViewController::viewDidLoad() {
  const QRectF b = view()->bounds();
  view()->setBackgroundColor(Qt::white);
  m_table = new TableView(b);
  m_table->setBackgroundColor(Qt::white);
  m_table->setDataSource(this);
  m_table->registerCell(FLPeopleCell::kIdentifier, [] { return new FLPeopleCell; });
  m_infoView = new View(QRectF(0, 0, b.width(), st::kInfoHeight));
  m_infoView->setBackgroundColor(UIColorHexBinary::defineGlobalColor());
  m_infoLabel =
      new Label(QRectF(st::kInfoInset, 0, b.width() - 2 * st::kInfoInset, st::kInfoHeight));
  m_infoLabel->setFont(Fonts::system(st::kInfoFont));
  m_infoLabel->setTextColor(Qt::white);
  m_infoLabel->setTextAlignment(Qt::AlignCenter);
  m_infoView->addSubview(m_infoLabel);
  // The label exists now, so text set earlier through setStatusPicker or setPrizeInfo shows from
  // here on.
  updateInfoText();
  m_table->setTableHeaderView(m_infoView);
  view()->addSubview(m_table);
  // This usually draws nothing yet: the sections stay empty until the first refresh regroups them.
  buildIndexBar();

  // Both callbacks hold a QPointer, so a pull or notification arriving after the screen is
  // destroyed does nothing.
  QPointer<FLPeoplePickerViewController> self(this);
  m_table->addPullToRefresh([self] {
    if (self) self->refreshControlAction();
  });
  NotificationCenter::defaultCenter().addObserver(
      this, QString::fromLatin1(ContactsSource::kDidChangeNotification),
      [self](const Notification&) {
        if (self) self->reloadData();
      });
  // The first load goes through the same path as a pull, which also stops the pull animation if
  // one is shown.
  refreshControlAction();
}

void FLPeoplePickerViewController::updateInfoText() {
  // The setters can run before viewDidLoad creates the label. In that case viewDidLoad sets the
  // text.
  if (!m_infoLabel) return;
  m_infoLabel->setText(
      m_status == 1
          ? QStringLiteral("即将赠送的奖品是：%1").arg(m_prizeInfo.value("name").toString())
          : QStringLiteral("温馨提示：成功邀请朋友将获得丰厚摇币奖励！"));
}

void FLPeoplePickerViewController::setStatusPicker(int status) {
  m_status = status;
  updateInfoText();
  // Only switching to give mode reloads the rows, whose look depends on m_status.
  if (status == 1 && m_table) m_table->reloadData();
}

void FLPeoplePickerViewController::setPrizeInfo(const QVariantMap& info) {
  m_prizeInfo = info;
  updateInfoText();
}

void FLPeoplePickerViewController::refreshControlAction() {
  QPointer<FLPeoplePickerViewController> self(this);
  // The result flag is ignored; the pull animation stops once the contacts have been read.
  reloadData([self](bool) {
    if (self && self->m_table->pullToRefreshView())
      self->m_table->pullToRefreshView()->stopAnimating();
  });
}

void FLPeoplePickerViewController::reloadData(std::function<void(bool)> completion) {
  const auto source = ContactsSource::shared();
  // Cached contacts show at once. The read below then regroups with fresh ones, so one refresh can
  // group and match twice.
  if (!source->contacts().isEmpty()) regroup(source->contacts());
  QPointer<FLPeoplePickerViewController> self(this);
  source->readContacts([self, completion](const QList<Contact>& contacts) {
    if (self) self->regroup(contacts);
    // The completion runs even when the screen is gone, and always with true.
    if (completion) completion(true);
  });
}

void FLPeoplePickerViewController::regroup(const QList<Contact>& contacts) {
  // m_compare is cleared here so matchAt returns nothing while m_compare does not line up with the
  // new sections.
  m_sections = ContactSections::group(contacts);
  m_compare.clear();
  buildIndexBar();
  // Every contact shows unmatched until the server answers this grouping.
  matchWithAddressBook();
  setWithCompareArray({});
}

void FLPeoplePickerViewController::matchWithAddressBook() {
  // Every contact of every section goes in, in display order, even one with no phone.
  QJsonArray book;
  for (const ContactSection& section : m_sections)
    for (const Contact& contact : section.contacts)
      book.append(QJsonObject{{"name", matchName(contact)}, {"phone", matchPhone(contact)}});
  const QString request = QString::fromUtf8(QJsonDocument(book).toJson(QJsonDocument::Indented));
  // Each request takes a new generation number, which is compared when its reply arrives.
  const quint64 generation = ++m_matchGeneration;
  QPointer<FLPeoplePickerViewController> self(this);
  UserInfoModel::sharedModel().matchAddressBookWithRequest(
      request, [self, generation](const QList<AddressBookMatch>& matches, const QString& msg,
                                  ResultStatus status) {
        // A reply to an older grouping is dropped: a newer request is on its way.
        if (!self || generation != self->m_matchGeneration) return;
        // On failure the previous matching stays on screen and an error HUD shows the server
        // message.
        if (!status) {
          ProgressHUD::showErrorWithStatus(msg);
          return;
        }
        self->setWithCompareArray(matches);
      });
}

// Rebuilds m_compare from scratch with one optional per contact, in section and row order, then
// reloads the table. A contact takes the first entry whose phone digits equal its first number's
// digits and whose name equals matchName exactly. For example, an entry with phone "012-345" fits
// a contact numbered "012345" only if the names match too. The empty list passed by regroup leaves
// every row unmatched.
void FLPeoplePickerViewController::setWithCompareArray(const QList<AddressBookMatch>& entries) {
  m_compare.clear();
  for (const ContactSection& section : m_sections) {
    QList<std::optional<AddressBookMatch>> row;
    for (const Contact& contact : section.contacts) {
      std::optional<AddressBookMatch> found;
      // A contact without any number never matches.
      if (!contact.phones.isEmpty()) {
        const QString phone = matchPhone(contact);
        const QString name = matchName(contact);
        for (const AddressBookMatch& entry : entries) {
          if (digitsOf(entry.phone()) == phone && entry.name() == name) {
            found = entry;
            break;
          }
        }
      }
      row << found;
    }
    m_compare << row;
  }
  if (m_table) m_table->reloadData();
}

std::optional<AddressBookMatch> FLPeoplePickerViewController::matchAt(const IndexPath& p) const {
  // Out-of-range sections give no match, and out-of-range rows get QList::value's default, which
  // is also no match.
  if (p.section < 0 || p.section >= m_compare.size()) return std::nullopt;
  return m_compare[p.section].value(p.row);
}

int FLPeoplePickerViewController::numberOfSections(TableView*) {
  return int(m_sections.size());
}

int FLPeoplePickerViewController::numberOfRows(TableView*, int section) {
  // value() yields an empty section for an unknown index, so that section has zero rows.
  return int(m_sections.value(section).contacts.size());
}

double FLPeoplePickerViewController::heightForRow(TableView*, const IndexPath&) {
  return FLPeopleCell::kHeight;
}

double FLPeoplePickerViewController::heightForHeaderInSection(TableView*, int) {
  return st::kSectionHeight;
}

View* FLPeoplePickerViewController::viewForHeaderInSection(TableView* table, int section) {
  // A new header view is built on each call, titled with the section's title.
  auto* header = new View(QRectF(0, 0, table->bounds().width(), st::kSectionHeight));
  header->setBackgroundColor(UIColorHexBinary::backgroundLightGrayColor());
  auto* label = new Label(QRectF(15, 0, 100, st::kSectionHeight));
  label->setFont(Fonts::system(st::kSectionFont));
  label->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
  label->setText(m_sections.value(section).title);
  header->addSubview(label);
  return header;
}

TableViewCell* FLPeoplePickerViewController::cellForRow(TableView* table,
                                                        const IndexPath& indexPath) {
  // The cast holds because viewDidLoad registers only FLPeopleCell under this identifier.
  auto* cell = static_cast<FLPeopleCell*>(table->dequeueReusableCell(FLPeopleCell::kIdentifier));
  const ContactSection& section = m_sections.at(indexPath.section);
  const Contact& contact = section.contacts.at(indexPath.row);
  cell->indexPath = indexPath;
  // The separator is hidden on the last row of each section.
  cell->lineImgView()->setHidden(indexPath.row == section.contacts.size() - 1);
  // The shown name is the full name, else name(), else matchName.
  const QString composite = !contact.fullName.isEmpty() ? contact.fullName : contact.name();
  cell->nameLabel()->setText(composite.isEmpty() ? matchName(contact) : composite);
  cell->phoneLabel()->setText(contact.firstPhone());
  cell->setContactEnabled(ContactSections::isEnabled(contact));
  // An index path beyond m_compare, as right after a regroup, gets the unmatched look.
  cell->apply(FLPeopleCell::look(m_status, matchAt(indexPath)));
  QPointer<FLPeoplePickerViewController> self(this);
  // The callback reads the pressed cell's current indexPath, so a reused cell reports the row it
  // shows now.
  cell->didSelectedWithCellBtn = [self](FLPeopleCell* pressed) {
    if (self) self->didSelectedWithCellBtn(pressed->indexPath);
  };
  return cell;
}

void FLPeoplePickerViewController::didSelectedWithCellBtn(const IndexPath& indexPath) {
  // Both bounds are checked because the index path comes from a cell, and the sections may have
  // been regrouped since the cell was filled.
  if (indexPath.section < 0 || indexPath.section >= m_sections.size()) return;
  const QList<Contact>& contacts = m_sections[indexPath.section].contacts;
  if (indexPath.row < 0 || indexPath.row >= contacts.size()) return;
  const auto confirmation = confirmationFor(m_status, matchAt(indexPath), contacts[indexPath.row],
                                            m_prizeInfo.value("name").toString());
  if (!confirmation) return;
  QPointer<FLPeoplePickerViewController> self(this);
  // The confirmation is copied into the alert's callback. The button index is ignored because the
  // alert has a single button.
  const Confirmation c = *confirmation;
  FLAlertView::showAlertTitle(kTitle, c.message, {c.button}, [self, c](int) {
    if (!self) return;
    if (c.action == Confirmation::Action::Sms) {
      self->sendSMSWithPhone(c.phone, c.name);
    } else {
      // The prize id is read when the alert is answered, so a setPrizeInfo call in between changes
      // what is given.
      self->givingPrizesWithExchangeId(self->m_prizeInfo.value("id").toString(), c.phone);
    }
  });
}

void FLPeoplePickerViewController::givingPrizesWithExchangeId(const QString& exchangeId,
                                                              const QString& phone) {
  // The HUD stays up through the kGiveDelay wait and the request. The reply dismisses it even if
  // the screen is gone.
  ProgressHUD::show();
  QPointer<FLPeoplePickerViewController> self(this);
  MainQueue::main().postAfter(kGiveDelay, [self, exchangeId, phone] {
    OthersModel::shareModel().givingPrizes(
        exchangeId, phone, [self](const QString& msg, ResultStatus status) {
          ProgressHUD::dismiss();
          if (!self) return;
          // A refused gift says why and the screen stays.
          if (!status) {
            FLAlertView::showAlertTitle(QString(), msg, {kConfirm});
            return;
          }
          NavigationController* nav = self->navigationController();
          if (nav) {
            // Back to the prize pool when it is in the stack.
            const QList<ViewController*> stack = nav->viewControllers();
            // The prize pool screen is found by class name. Screens above it are popped without
            // animation until it is on top, and the last screen is never popped.
            for (ViewController* screen : stack) {
              if (QLatin1String(screen->metaObject()->className()) ==
                  QLatin1String("PrizePoolViewController")) {
                while (nav->topViewController() != screen && nav->viewControllers().size() > 1)
                  nav->popViewController(false);
                break;
              }
            }
          }
          // The success callback runs whether or not a prize pool screen was found.
          if (self && self->didSuccessWithGivingPrizes) self->didSuccessWithGivingPrizes();
        });
  });
}

void FLPeoplePickerViewController::sendSMSWithPhone(const QString& phone, const QString& name) {
  const auto sender = SmsSender::shared();
  // Without SMS support only a notice is shown.
  if (!sender->canSendText()) {
    FLAlertView::showAlertTitle(QStringLiteral("提示信息"), QStringLiteral("该设备不支持短信功能"),
                                {kConfirm});
    return;
  }
  // The body is the contact's name, a comma, then the invitation text followed by the official
  // website.
  const QString body =
      QStringLiteral("%1,%2").arg(name, kInvitationText + OfficialSettings::shared().website);
  sender->compose({phone}, body, [](SmsSender::Result result) {
    // A cancelled compose shows nothing; sent and failed each get a notice.
    if (result == SmsSender::Result::Cancelled) return;
    FLAlertView::showAlertTitle(
        QStringLiteral("提示信息"),
        result == SmsSender::Result::Sent ? QStringLiteral("发送成功") : QStringLiteral("发送失败"),
        {kConfirm});
  });
}

// Disposes any previous bar and builds a new one with one letter row per section title. With no
// table or no sections, no bar is left.
void FLPeoplePickerViewController::buildIndexBar() {
  if (!m_table) return;
  if (m_indexBar) {
    m_indexBar->dispose();
    m_indexBar = nullptr;
  }
  if (m_sections.isEmpty()) return;
  const QRectF b = view()->bounds();
  // Each section gets kIndexRow points. The info height is added and then subtracted, so the bar
  // is centred on the view's height. For example, 10 sections in a 600-high view give a 160-high
  // bar at y = (600 - 160) / 2 = 220.
  const double height = m_sections.size() * st::kIndexRow;
  m_indexBar = new View(QRectF(b.width() - st::kIndexWidth,
                               st::kInfoHeight + (b.height() - height) / 2 - st::kInfoHeight,
                               st::kIndexWidth, height));
  m_indexBar->setBackgroundColor(Qt::transparent);
  for (int i = 0; i < m_sections.size(); ++i) {
    auto* letter = new Label(QRectF(0, i * st::kIndexRow, st::kIndexWidth, st::kIndexRow));
    letter->setFont(Fonts::system(st::kIndexFont));
    letter->setTextColor(UIColorHexBinary::secondaryTextGrayColor());
    letter->setTextAlignment(Qt::AlignCenter);
    letter->setText(m_sections[i].title);
    m_indexBar->addSubview(letter);
  }
  QPointer<FLPeoplePickerViewController> self(this);
  m_indexBar->addGestureRecognizer(new TapGestureRecognizer([self](GestureRecognizer* tap) {
    if (!self || !self->m_indexBar) return;
    // The tapped section is the tap's y divided by the row height, so y = 40 picks section 2. That
    // section's first row is then scrolled to the top.
    const int section = int(tap->locationInView(self->m_indexBar).y() / st::kIndexRow);
    if (section >= 0 && section < self->m_sections.size())
      self->m_table->scrollToRow({section, 0}, TableView::Top, false);
  }));
  view()->addSubview(m_indexBar);
}
