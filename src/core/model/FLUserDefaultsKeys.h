#pragma once

#include "core/model/FLNotificationNames.h"  // FL_STRING_CONSTANT

// Keys of the standard user defaults (UserDefaults::standard()). Each
// constant's text is exactly its own name.

// List of ad-type dictionaries ("typeid", "typename") of the user's area.
FL_STRING_CONSTANT(kUserDefaultsADTypeList)
// Phone number of the last successful password sign-in.
FL_STRING_CONSTANT(kUserDefaultsLastUserAccountId)
// Dictionary: the next boot ad.
FL_STRING_CONSTANT(kUserDefaultsBootAd)
// Text "1" or "0": whether the signed-in account has a bound phone.
FL_STRING_CONSTANT(kUserDefaultsBindPhone)
// Booleans: shake sound on; win and lose sounds on; push switch.
FL_STRING_CONSTANT(SYSTEM_SHAKEMUSIC)
FL_STRING_CONSTANT(SYSTEM_SHAKEGET)
FL_STRING_CONSTANT(SYSTEM_PUSH)
// Text: the pending guide step, or "".
FL_STRING_CONSTANT(SYSTEM_NU_GUIDSTEP)
// List of {"time": "yyyy/MM/dd", "content": text}, at most 20, oldest first.
FL_STRING_CONSTANT(MESSAGEDICTIONARY)
// List of location entries, at most 4, oldest first.
FL_STRING_CONSTANT(SYSTEM_SELECTED_LOCATION)
// Keys inside one location entry (not stored under their own names).
FL_STRING_CONSTANT(SYSTEM_SELECTED_LOCATION_CityName)
FL_STRING_CONSTANT(SYSTEM_SELECTED_LOCATION_CityCode)
// Integers: badge counts of new prizes, the user prize pool, treasure rooms
// and unread messages.
FL_STRING_CONSTANT(SYSTEM_TIP_PRIZEPOOL)
FL_STRING_CONSTANT(SYSTEM_TIP_USER_PRIZEPOOL)
FL_STRING_CONSTANT(SYSTEM_TIP_BOAWARD)
FL_STRING_CONSTANT(SYSTEM_TIP_MESSAGECENTER)

// User-default keys outside the table, with their fixed texts.
namespace FLLiteralDefaultsKeys {
// The app's short version at the last start; another value means a new version.
inline constexpr char kBundle[] = "BUNDLE";
// The theme colour as six hexadecimal digits.
inline constexpr char kDefineGlobalColor[] = "DefineGlobalColor";
// Creation time and text of the last announcement seen.
inline constexpr char kCreateTime[] = "createtime";
inline constexpr char kDetail[] = "detail";
// The push service's registration id.
inline constexpr char kRegistrionID[] = "registrionID";
// The account id the new-prize, user-pool and rooms badge counts belong to.
inline constexpr char kTipAccount[] = "SYSTEM_TIP_ACCOUNT";
// When the rating check last ran.
inline constexpr char kShouldAppraiseTime[] = "ShouldAppraiseTime";
// (The rating prompt also keys a boolean by the app's build version text.)
}  // namespace FLLiteralDefaultsKeys
