#include "community/ContactsAccess.h"

#include <QFileDialog>
#include <QPointer>
#include <memory>
#include <utility>

#include "core/ui/FLAlertView.h"
#include "platform/UserDefaults.h"
#include "platform/VCardContactsSource.h"
#include "platform/ui/Window.h"

namespace ContactsAccess {

void ask(std::function<void(VCardContactsSource::Answer)> answer) {
  using Answer = VCardContactsSource::Answer;
  auto answered = std::make_shared<bool>(false);
  auto reply = [answer, answered](Answer a) {
    if (std::exchange(*answered, true) || !answer) return;
    answer(a);
  };
  FLAlertView* question = FLAlertView::showAlertTitle(
      QString::fromUtf8(kQuestion), QString(), {QStringLiteral("不允许"), QStringLiteral("好")},
      [reply](int index) { reply(index == 1 ? Answer::Granted : Answer::Refused); });
  // The alert also goes without a button (a tap outside it, another alert
  // taking its place): then there is no answer this time.
  question->closed = [reply] { reply(Answer::Unanswered); };
}

namespace {
void pickFile(std::function<void(const QString&)> answer) {
  // Not modal to the event loop: the dialog answers through its signals.
  auto* dialog = new QFileDialog(Application::frontWindow(), QStringLiteral("选择通讯录文件"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setNameFilters({QStringLiteral("vCard (*.vcf *.vcard)"), QStringLiteral("* (*)")});
  auto answered = std::make_shared<bool>(false);
  QObject::connect(dialog, &QFileDialog::fileSelected, [answer, answered](const QString& path) {
    if (std::exchange(*answered, true)) return;
    answer(path);
  });
  QObject::connect(dialog, &QFileDialog::rejected, [answer, answered] {
    if (std::exchange(*answered, true)) return;
    answer(QString());
  });
  // Closed some other way (its window went): no file.
  QObject::connect(dialog, &QObject::destroyed, [answer, answered] {
    if (std::exchange(*answered, true)) return;
    answer(QString());
  });
  dialog->open();
}
}  // namespace

void installDesktopSource() {
  ContactsSource::setShared(std::make_shared<VCardContactsSource>(
      UserDefaults::standard(), ask, pickFile, [](const QString& message) {
        FLAlertView::showAlertTitle(QString(), message, {QStringLiteral("确定")});
      }));
}

}  // namespace ContactsAccess
