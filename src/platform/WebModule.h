#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

// Web pages run in Chromium (Qt WebEngine). Linking it would cost every start
// of the app about 50 ms and 27 MB before main() runs, so the pages are made
// by a module of their own (fl_web, see AppModule) that is loaded the first
// time one is shown. These are the only types the app sees of it.

// A page inside a view, kept to web addresses: links meant for a new window
// open in place, other schemes (app links, file:) are refused and logged by
// scheme only. It keeps nothing on disk.
class WebBrowser {
 public:
  virtual ~WebBrowser() = default;
  // The browser's widget (a QWebEngineView); its parent owns it, and this
  // object goes with it.
  virtual QWidget* widget() = 0;
  virtual void load(const QUrl& url) = 0;
  // Shows a page of the app's own, given as its HTML text: nothing else is
  // read from the disk or the network for it, and its links follow the rule
  // above.
  virtual void loadLocalPage(const QString& html) = 0;
  virtual bool canGoBack() const = 0;
  virtual void goBack() = 0;
  virtual QUrl url() const = 0;

  std::function<void()> didStartLoad;
  std::function<void(bool ok)> didFinishLoad;
};

// The desktop payment app's window: the payment page in a web view. It posts
// the order form to the page and reports the page's navigation to the return
// scheme; it knows nothing of what the result means. The page may only move
// within its own site; nothing of it reaches the disk.
class PaymentPageWindow {
 public:
  virtual ~PaymentPageWindow() = default;
  // The top-level window; deleting it deletes this object.
  virtual QWidget* widget() = 0;
  // Loads the page by POSTing `form` (form-encoded) to it.
  virtual void post(const QByteArray& form) = 0;
  // Closes without reporting closedByUser.
  virtual void closeQuietly() = 0;
  // Whether the page's server may have taken an answer the app has not
  // heard: the user posted one of the page's forms, and the page has not
  // returned to the app since. Whatever loaded meanwhile (an answer still
  // under way or held, one lost on its way back, a garbled or empty page)
  // says nothing of the payment: only the page's return does. Closing the
  // window now leaves the payment's result unknown, never cancelled.
  virtual bool resultUnknown() const = 0;
  // Says in the window that the payment's result is being confirmed (the
  // page has not returned a while after the user posted a form). A lost
  // answer is told so at once, by the window itself.
  virtual void showResultPending() = 0;

  // The page navigated to the return scheme with its result.
  std::function<void(const QUrl& url)> returned;
  // The page could not be loaded at all.
  std::function<void()> loadFailed;
  // The user posted one of the loaded page's forms (each time): from now on
  // the server may take the payment.
  std::function<void()> formPosted;
  // The only form the user posted could not leave the machine (the
  // connection was refused, the host not found) and nothing came back before:
  // nothing reached the server, the network failed.
  std::function<void()> postNotSent;
  // The user closed the window.
  std::function<void()> closedByUser;
};

class WebModule {
 public:
  virtual ~WebModule() = default;
  virtual WebBrowser* createBrowser(QWidget* parent) = 0;
  virtual PaymentPageWindow* createPaymentWindow(const QUrl& pageURL,
                                                 const QString& returnScheme) = 0;

  // The module, loaded on the first call (the application must exist);
  // nullptr when it cannot be loaded (logged).
  static WebModule* shared();
};
