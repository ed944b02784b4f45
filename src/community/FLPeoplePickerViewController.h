#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "api/AccountRecords.h"
#include "community/ContactSections.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

class FLPeopleCell;
class Label;

// The contact list of the friends screen, in sections by initial. Every
// regrouping asks the server which contacts use the service (matching); the
// row's button invites by SMS (friends mode, 0) or gives the prize in
// prizeInfo (give mode, 1).
class FLPeoplePickerViewController : public ViewController, public TableViewDataSource {
  Q_OBJECT
 public:
  static constexpr double kGiveDelay = 2.0;
  static const QString kInvitationText;

  // A confirmation the row's button asks for: its message, its one button
  // and what it does.
  struct Confirmation {
    enum class Action { Sms, Give };
    QString message;
    QString button;
    Action action = Action::Sms;
    QString phone;
    QString name;
  };
  // Nothing for a matched contact of another type, or a user of the app in
  // the friends mode.
  static std::optional<Confirmation> confirmationFor(int mode,
                                                     const std::optional<AddressBookMatch>& match,
                                                     const Contact& contact,
                                                     const QString& prizeName);
  static QString matchPhone(const Contact& contact);  // the first number's digits

  FLPeoplePickerViewController();

  int statusPicker() const { return m_status; }
  void setStatusPicker(int status);
  QVariantMap prizeInfo() const { return m_prizeInfo; }
  void setPrizeInfo(const QVariantMap& info);

  void reloadData(std::function<void(bool)> completion = {});
  void refreshControlAction();
  void setWithCompareArray(const QList<AddressBookMatch>& entries);
  void didSelectedWithCellBtn(const IndexPath& indexPath);
  void givingPrizesWithExchangeId(const QString& exchangeId, const QString& phone);
  void sendSMSWithPhone(const QString& phone, const QString& name);

  // Told when a gift was accepted (the friends screen pops).
  std::function<void()> didSuccessWithGivingPrizes;

  const QList<ContactSection>& partitionedContacts() const { return m_sections; }
  std::optional<AddressBookMatch> matchAt(const IndexPath& indexPath) const;
  TableView* tableView() const { return m_table; }
  Label* infoLabel() const { return m_infoLabel; }

  int numberOfSections(TableView*) override;
  int numberOfRows(TableView*, int section) override;
  TableViewCell* cellForRow(TableView* table, const IndexPath& indexPath) override;
  double heightForRow(TableView*, const IndexPath&) override;
  double heightForHeaderInSection(TableView*, int) override;
  View* viewForHeaderInSection(TableView*, int section) override;

 protected:
  void viewDidLoad() override;

 private:
  void regroup(const QList<Contact>& contacts);
  void matchWithAddressBook();
  void updateInfoText();
  void buildIndexBar();

  int m_status = 0;
  QVariantMap m_prizeInfo;
  QList<ContactSection> m_sections;
  // Parallel to m_sections: the server's entry for each contact, or none.
  QList<QList<std::optional<AddressBookMatch>>> m_compare;
  quint64 m_matchGeneration = 0;
  TableView* m_table = nullptr;
  View* m_infoView = nullptr;
  Label* m_infoLabel = nullptr;
  View* m_indexBar = nullptr;
};
