#pragma once

#include <QString>

#include "core/model/BaseModel.h"

// What the account requests hand the screens besides the user record
// (UserInfoItem), which the model writes itself.

// What a social sign-in tells beyond the record: whether the account has a
// phone bound ("isbind" read as a truth value).
struct SocialSignIn {
  bool phoneBound = false;
};

// One address-book entry the server knows: a member of the app ("WLP") or a
// phone it can invite ("PH"), with the name and phone the request sent.
class AddressBookMatch : public BaseModel {
  FL_RECORD(AddressBookMatch, {"userId"}, {"type"}, {"name"}, {"phone"})
  FL_VALUE(userId, setUserId)
  FL_TEXT(type, setType)
  FL_TEXT(name, setName)
  FL_TEXT(phone, setPhone)
};
