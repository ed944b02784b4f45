#include "community/ContactsAccess.h"

#include <QFileDialog>
#include <QPointer>

#include "core/ui/FLAlertView.h"
#include "platform/UserDefaults.h"
#include "platform/VCardContactsSource.h"
#include "platform/ui/Window.h"

namespace ContactsAccess {

void ask(std::function<void(bool)> answer) {
  FLAlertView::showAlertTitle(QString::fromUtf8(kQuestion), QString(),
                              {QStringLiteral("不允许"), QStringLiteral("好")},
                              [answer](int index) {
                                if (answer) answer(index == 1);
                              });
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
