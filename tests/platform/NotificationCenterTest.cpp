/*
 * Exercises a notification center where observers are registered per owner object and name, and
 * posts deliver the name and userInfo to the matching observers. An owner's destruction or
 * removeObserver() ends delivery. Posting tolerates handlers that change the observer set
 * mid-post. A post from another thread reaches observers on the main thread only once its event
 * loop runs.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <memory>

#include "platform/NotificationCenter.h"

namespace {

TEST(NotificationCenter, DeliversNameAndUserInfoToMatchingObservers) {
  NotificationCenter center;
  QObject owner;
  QStringList seen;
  center.addObserver(&owner, "a", [&](const Notification& n) {
    seen << n.name + "=" + n.userInfo.value("k").toString();
  });
  center.addObserver(&owner, "b", [&](const Notification& n) { seen << n.name; });
  center.post("a", {{"k", "v"}});
  // No observer listens for "c", so this post is dropped, and the handler for "b" is never called.
  center.post("c");
  EXPECT_EQ(seen, QStringList{"a=v"});
}

TEST(NotificationCenter, ObserverGoesAwayWithItsOwner) {
  NotificationCenter center;
  int calls = 0;
  {
    QObject owner;
    center.addObserver(&owner, "a", [&](const Notification&) { ++calls; });
    center.post("a");
  }
  center.post("a");
  EXPECT_EQ(calls, 1);
  // Destroying the owner removed its entry, not just silenced it.
  EXPECT_EQ(center.observerCount("a"), 0);
}

TEST(NotificationCenter, RemoveByOwnerAndName) {
  NotificationCenter center;
  QObject owner;
  int a = 0, b = 0;
  center.addObserver(&owner, "a", [&](const Notification&) { ++a; });
  center.addObserver(&owner, "b", [&](const Notification&) { ++b; });
  center.removeObserver(&owner, "a");
  center.post("a");
  center.post("b");
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  center.removeObserver(&owner);
  center.post("b");
  EXPECT_EQ(b, 1);
}

TEST(NotificationCenter, HandlersMayChangeObserversWhilePosting) {
  NotificationCenter center;
  QObject first, second;
  auto third = std::make_unique<QObject>();
  int secondCalls = 0, thirdCalls = 0, lateCalls = 0;
  center.addObserver(&first, "x", [&](const Notification&) {
    // Removing second and destroying third before their turn must stop both deliveries within this
    // same post.
    center.removeObserver(&second);
    third.reset();  // destroyed mid-post
    center.addObserver(&first, "x", [&](const Notification&) { ++lateCalls; });
  });
  center.addObserver(&second, "x", [&](const Notification&) { ++secondCalls; });
  center.addObserver(third.get(), "x", [&](const Notification&) { ++thirdCalls; });
  center.post("x");
  EXPECT_EQ(secondCalls, 0);
  EXPECT_EQ(thirdCalls, 0);
  EXPECT_EQ(lateCalls, 0);  // added during the post: waits for the next one
}

TEST(NotificationCenter, PostFromAnotherThreadArrivesOnTheMainThread) {
  NotificationCenter center;
  QObject owner;
  QThread* deliveredOn = nullptr;
  center.addObserver(&owner, "t",
                     [&](const Notification&) { deliveredOn = QThread::currentThread(); });
  std::unique_ptr<QThread> worker(QThread::create([&] { center.post("t"); }));
  worker->start();
  worker->wait();
  // The worker's post is queued rather than run on the worker, so nothing is seen until
  // processEvents() runs the queued delivery here.
  EXPECT_EQ(deliveredOn, nullptr);
  QCoreApplication::processEvents();
  EXPECT_EQ(deliveredOn, QThread::currentThread());
}

}  // namespace
