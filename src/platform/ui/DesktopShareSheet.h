#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

#include "platform/SocialKit.h"

// The desktop's share: a sheet on the front window that does what this
// computer can do with a post. "复制链接和文字" puts the text and the link on
// the clipboard; "打开网页分享" (only when the platform has a web share page)
// opens that page through the URL opener; "保存图片" (only with a picture)
// saves it as PNG where the user chooses, and the sheet comes back; "取消"
// ends the share. The completion runs once: kSuccessCode only after a copy or
// an opened page, another code for a cancel or a page that did not open.
namespace DesktopShareSheet {

inline constexpr int kCancelledCode = 501;
inline constexpr int kPageNotOpenedCode = 502;

inline const QString kCopyTitle = QStringLiteral("复制链接和文字");
inline const QString kWebTitle = QStringLiteral("打开网页分享");
inline const QString kSaveTitle = QStringLiteral("保存图片");
inline const QString kCancelTitle = QStringLiteral("取消");

// The shape DesktopSocialKit::setShareSheet takes.
void present(const SocialPost& post, QObject* presenter, const QUrl& webPage,
             SocialKit::Completion completion);

// What goes on the clipboard: the text, then the link on a line of its own
// when the text does not already hold it.
QString clipboardText(const SocialPost& post);

// Asks where to save the picture; an empty answer saves nothing. The default
// is a QFileDialog for PNG files; tests install a double (empty: default).
using FileChooser = std::function<QString(const QString& suggestedName)>;
void setFileChooser(FileChooser chooser);

}  // namespace DesktopShareSheet
