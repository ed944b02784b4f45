#pragma once

#include <QString>

// What the network layer reads of the signed-in user.
namespace NetSession {

// The signed-in user's sign; empty when nobody is signed in.
QString currentSign();
// The signed-in user's account id; empty when nobody is signed in.
QString currentAccountId();

}  // namespace NetSession
