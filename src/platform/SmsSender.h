#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// Text messages as the phone sends them: a composer the user finishes. The
// desktop cannot send any (canSendText() is false); tests install a double.
class SmsSender {
 public:
  enum class Result { Sent, Failed, Cancelled };
  using Completion = std::function<void(Result result)>;

  virtual ~SmsSender() = default;
  virtual bool canSendText() const = 0;
  // Shows the composer with the recipients and the body; the completion runs
  // once on the main thread when the user finished.
  virtual void compose(const QStringList& recipients, const QString& body,
                       Completion completion) = 0;

  static std::shared_ptr<SmsSender> shared();
  // nullptr puts the desktop's (which cannot send) back.
  static void setShared(std::shared_ptr<SmsSender> sender);
};

// The desktop: no text messages.
class NoSmsSender : public SmsSender {
 public:
  bool canSendText() const override { return false; }
  void compose(const QStringList&, const QString&, Completion completion) override {
    if (completion) completion(Result::Failed);
  }
};
