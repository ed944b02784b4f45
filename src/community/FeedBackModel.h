#pragma once

#include <QString>
#include <functional>

// The two feedback requests: under the signed-in account, or a guest's with
// an e-mail address. Class operations only; the block runs once on the main
// thread with (no message, true) or (the message, false).
class FeedBackModel {
 public:
  FeedBackModel() = delete;

  using FeedResult = std::function<void(const QString& msg, bool ok)>;

  static void feedbackWithLogin(const QString& note, FeedResult result);
  static void feedbackWithEmail(const QString& note, const QString& email, FeedResult result);
};
