/*
 * Runs one share as a heap-held Share record that both the action sheet's click handler and any
 * posted save step hold, so the record lives until the last of them lets go. present builds the
 * record and shows the sheet. A click either finishes the share (copy, web page, cancel or an
 * index outside the list) or posts savePicture. savePicture asks for a path, writes the PNG and
 * shows the sheet again with the same record. Share::finish clears the completion before posting
 * it, so whichever path ends the share first reports, and later calls do nothing.
 */
#include "platform/ui/DesktopShareSheet.h"

#include <QFileDialog>
#include <QStandardPaths>
#include <memory>

#include "platform/MainQueue.h"
#include "platform/UrlOpener.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/KitLog.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ProgressHUD.h"

namespace {

// A function-local static, so setFileChooser and savePicture reach the same object; an empty
// chooser makes savePicture fall back to the dialog.
DesktopShareSheet::FileChooser& fileChooser() {
  static DesktopShareSheet::FileChooser chooser;
  return chooser;
}

// Starts in the user's pictures folder with the suggested name; a dismissed dialog returns an
// empty string, which savePicture treats as saving nothing.
QString chooseWithDialog(const QString& suggestedName) {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  return QFileDialog::getSaveFileName(nullptr, QStringLiteral("保存图片"),
                                      folder + QLatin1Char('/') + suggestedName,
                                      QStringLiteral("PNG (*.png)"));
}

// One share in progress: its completion runs once, whatever the sheet does.
struct Share {
  SocialPost post;
  QUrl webPage;
  SocialKit::Completion completion;

  // The completion is moved out and cleared first, so a second finish, such as a cancel after a
  // copy, finds it empty and returns. The response is posted, not called, so it arrives on a later
  // turn of the main queue, after the click handler has returned.
  void finish(int code, const QString& message) {
    if (!completion) return;
    auto done = std::move(completion);
    completion = nullptr;
    MainQueue::main().post([done, code, message] { done(SocialResponse{code, message}); });
  }
};

// Declared ahead because savePicture and showSheet call each other.
void showSheet(const std::shared_ptr<Share>& share);

void savePicture(const std::shared_ptr<Share>& share) {
  const QString path =
      (fileChooser() ? fileChooser() : chooseWithDialog)(QStringLiteral("fernlight-share.png"));
  if (!path.isEmpty()) {
    QString target = path;
    // A name typed without the extension gets one: "photo" becomes "photo.png", while "photo.PNG"
    // is kept as it is.
    if (!target.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) target += ".png";
    if (share->post.image.save(target, "PNG")) {
      qCInfo(lcKit) << "share picture saved";
      ProgressHUD::showSuccessWithStatus(QStringLiteral("图片已保存"));
    } else {
      qCWarning(lcKit) << "could not save the share picture";
      ProgressHUD::showErrorWithStatus(QStringLiteral("图片保存失败"));
    }
  }
  // Saving is not sharing: the sheet comes back for the share itself.
  showSheet(share);
}

void showSheet(const std::shared_ptr<Share>& share) {
  enum Action { Copy, Web, Save };
  // actions and titles grow in step, so a button index maps straight to an action: with a web page
  // and no picture the list is Copy, Web, and index 1 means Web.
  QList<Action> actions{Copy};
  QStringList titles{DesktopShareSheet::kCopyTitle};
  if (!share->webPage.isEmpty()) {
    actions << Web;
    titles << DesktopShareSheet::kWebTitle;
  }
  if (!share->post.image.isNull()) {
    actions << Save;
    titles << DesktopShareSheet::kSaveTitle;
  }
  const QString title = share->post.title.isEmpty() ? QStringLiteral("分享") : share->post.title;
  auto* sheet = new ActionSheet(title, titles, DesktopShareSheet::kCancelTitle);
  sheet->clicked = [share, actions](int index) {
    // Any index outside the listed actions ends the share as cancelled.
    if (index < 0 || index >= actions.size())
      return share->finish(DesktopShareSheet::kCancelledCode, QStringLiteral("已取消"));
    switch (actions.at(index)) {
      case Copy:
        Pasteboard::setString(DesktopShareSheet::clipboardText(share->post));
        return share->finish(SocialKit::kSuccessCode, QStringLiteral("已复制"));
      case Web:
        if (UrlOpener::open(share->webPage))
          return share->finish(SocialKit::kSuccessCode, QStringLiteral("已打开网页"));
        return share->finish(DesktopShareSheet::kPageNotOpenedCode, QStringLiteral("网页未能打开"));
      case Save:
        // After the sheet has gone: the dialog and the new sheet come next turn.
        MainQueue::main().post([share] { savePicture(share); });
        return;
    }
  };
  // When show fails, no click will ever come, so the share is ended here and its completion still
  // runs once.
  if (!sheet->show())
    share->finish(DesktopShareSheet::kCancelledCode, QStringLiteral("没有可显示分享的窗口"));
}

}  // namespace

namespace DesktopShareSheet {

QString clipboardText(const SocialPost& post) {
  // With text T and link L the result is "T\nL"; text that already contains L is returned
  // unchanged, and empty text gives L alone.
  if (post.url.isEmpty() || post.text.contains(post.url)) return post.text;
  return post.text.isEmpty() ? post.url : post.text + QLatin1Char('\n') + post.url;
}

void present(const SocialPost& post, QObject*, const QUrl& webPage,
             SocialKit::Completion completion) {
  // The record is shared by the sheet's handler and any posted save, so it outlives this call.
  auto share = std::make_shared<Share>(Share{post, webPage, std::move(completion)});
  showSheet(share);
}

void setFileChooser(FileChooser chooser) {
  fileChooser() = std::move(chooser);
}

}  // namespace DesktopShareSheet
