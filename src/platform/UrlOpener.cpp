/*
 * Lets through only http and https links that have a host, and tel links whose number uses
 * dialling characters; every other link is refused. open() hands an accepted link to the installed
 * handler or, without one, to QDesktopServices, and logs only the scheme of a refused link.
 */
#include "platform/UrlOpener.h"

#include <QDesktopServices>

#include "platform/PlatformLog.h"

namespace {

UrlOpener::Handler& handler() {
  static UrlOpener::Handler h;
  return h;
}

}  // namespace

QUrl UrlOpener::acceptedUrl(const QUrl& url) {
  if (!url.isValid()) return QUrl();
  // Lowercased, so "HTTPS" passes just like "https".
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
    return url.host().isEmpty() ? QUrl() : url;
  }
  // Both schemes are rebuilt as a plain "tel:" URL holding only the path, so "telprompt:123-456"
  // opens as "tel:123-456" and any query is dropped.
  if (scheme == QLatin1String("tel") || scheme == QLatin1String("telprompt")) {
    const QString number = url.path();
    // Letters, '/' or '?' anywhere in the number refuse the link.
    static const QString allowed = QStringLiteral("0123456789+-*#,;() ");
    if (number.isEmpty()) return QUrl();
    for (const QChar c : number)
      if (!allowed.contains(c)) return QUrl();
    QUrl tel;
    tel.setScheme(QStringLiteral("tel"));
    tel.setPath(number);
    return tel;
  }
  return QUrl();
}

bool UrlOpener::open(const QUrl& url) {
  const QUrl accepted = acceptedUrl(url);
  if (accepted.isEmpty()) {
    // The scheme is enough to tell what was refused; the rest may carry user data.
    qCWarning(lcPlatform).noquote()
        << "refused to open a link with scheme"
        << (url.scheme().isEmpty() ? QStringLiteral("(none)") : url.scheme());
    return false;
  }
  // An installed handler takes the place of the desktop entirely.
  const bool opened = handler() ? handler()(accepted) : QDesktopServices::openUrl(accepted);
  if (!opened)
    qCWarning(lcPlatform).noquote()
        << "the desktop could not open a" << accepted.scheme() << "link";
  return opened;
}

void UrlOpener::setHandler(Handler h) {
  handler() = std::move(h);
}
