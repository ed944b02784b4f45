/*
 * Keeps the process-wide contacts source, which starts as an EmptyContactsSource, and provides the
 * default readContacts(), which hands the contacts to the completion on a later turn of the main
 * queue.
 */
#include "platform/ContactsSource.h"

#include "platform/MainQueue.h"

namespace {
std::shared_ptr<ContactsSource>& sharedSource() {
  static std::shared_ptr<ContactsSource> source = std::make_shared<EmptyContactsSource>();
  return source;
}
}  // namespace

std::shared_ptr<ContactsSource> ContactsSource::shared() {
  return sharedSource();
}

void ContactsSource::setShared(std::shared_ptr<ContactsSource> source) {
  sharedSource() = source ? std::move(source) : std::make_shared<EmptyContactsSource>();
}

void ContactsSource::readContacts(ContactsBlock completion) {
  // A null completion posts nothing.
  if (!completion) return;
  // contacts() is called now, so the completion gets the list as it was at the call.
  MainQueue::main().post(
      [list = contacts(), completion = std::move(completion)] { completion(list); });
}
