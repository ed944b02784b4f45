#pragma once

// The app-wide notification names. Each constant's text is exactly its own name
// (kFLNotificationForUserLogin is "kFLNotificationForUserLogin"), so a posted
// name compares equal to the literal text. Always post and observe through the
// constants. Notifications go to NotificationCenter::defaultCenter() from the
// main thread; a user-info dictionary travels only where noted.
//
// The constants are constexpr char arrays: they convert to QString where a
// QString is expected and need no start-up initialisation.

#define FL_STRING_CONSTANT(name) inline constexpr char name[] = #name;

// Replace the side menu's root screen; user info {"SelectedItem": the menu item}.
FL_STRING_CONSTANT(kFLNotificationForChangedHomeRootVC)
// A screen's menu button opened the side menu.
FL_STRING_CONSTANT(kFLNotificationForLeftMenuShow)
// The home list became the visible screen.
FL_STRING_CONSTANT(kFLNotificationForRootViewShow)
// A custom push message arrived; user info = the push message's user info.
FL_STRING_CONSTANT(kFLNotificationForAnnouncementCome)
// The theme colour changed.
FL_STRING_CONSTANT(kFLNotificationForDefineGlobalColorChanged)
// The user's area id changed (UserInfoItem::setUserAreaID).
FL_STRING_CONSTANT(kFLNotificationForUserAreaIDChanged)
// Something changed the user's balances or record on the server.
FL_STRING_CONSTANT(kFLNotificationForUserInfoChanged)
// The user record was refreshed from the server.
FL_STRING_CONSTANT(kFLNotificationForUserInfoUpdate)
// The user signed out (UserInfoItem::logout).
FL_STRING_CONSTANT(kFLNotificationForUserLogout)
// The user signed in.
FL_STRING_CONSTANT(kFLNotificationForUserLogin)
// The phone was shaken while shaking is enabled and the boot ad has closed.
FL_STRING_CONSTANT(kFLNotificationShakeEvent)
// Jump to a side-menu entry; user info {"kMenuTypeIdentify": 0 or 1,
// "kMenuStoryboardid": the entry's screen identifier}.
FL_STRING_CONSTANT(kFLNotificationChangeToMenu)
// The chosen location changed; user info = a location entry
// {SYSTEM_SELECTED_LOCATION_CityName: name, SYSTEM_SELECTED_LOCATION_CityCode: code}.
FL_STRING_CONSTANT(kFLNotificationLocationChanged)
// A guide tip appeared / went.
FL_STRING_CONSTANT(kFLNotificationForGIFViewShow)
FL_STRING_CONSTANT(kFLNotificationForGIFViewDismiss)
// The ad-type chooser appeared / went.
FL_STRING_CONSTANT(kFLNotificationForHomeADTypeViewShow)
FL_STRING_CONSTANT(kFLNotificationForHomeADTypeViewDismiss)
// The user's prizes changed.
FL_STRING_CONSTANT(kFLNotificationForUserPoolUpdate)
// The boot ad started to go, or there is none to show.
FL_STRING_CONSTANT(kFLNotificationForRootADClosed)
// Badge counters changed (FLClient setters).
FL_STRING_CONSTANT(kFLNotificationForNewPrizeCountChanged)
FL_STRING_CONSTANT(kFLNotificationForUserPrizePoolCountChanged)
FL_STRING_CONSTANT(kFLNotificationForMessagePoolCountChanged)
// The Alipay wallet returned to the app; user info = the wallet's result.
FL_STRING_CONSTANT(kFLNotificationForAliResult)

// Guide-step values (not notifications): what FLClient::userGuidStepName()
// holds. The empty text means no guide step is pending.
FL_STRING_CONSTANT(kFLUserGuideStep_Page)
FL_STRING_CONSTANT(kFLUserGuideStep_LeftMenu)
FL_STRING_CONSTANT(kFLUserGuideStep_Shake)
FL_STRING_CONSTANT(kFLUserGuideStep_AdvDetail)

// A phone number was bound to the account.
FL_STRING_CONSTANT(kFLNotificationBingdingPhone)
// A prize's detail was fetched; user info = the detail.
FL_STRING_CONSTANT(kNotificationPrizeInfoUpdate)
// One entry of a prize's sale list; user info = that entry.
FL_STRING_CONSTANT(kNotificationUserSellPrizeInfoUpdate)

// Notification names that the screens of one area use among themselves. Their
// texts are fixed; the C++ names only spare the literals.
namespace FLLiteralNotifications {
inline constexpr char kTigerEnd[] = "tigerEnd";
inline constexpr char kNineEnd[] = "nineEnd";
inline constexpr char kShakeAgainAward[] = "shakeAgainAward";
inline constexpr char kTigerShake[] = "tigerShake";
inline constexpr char kCommentReply[] = "commentReply";
inline constexpr char kTextFieldDidDelete[] = "textfield.did.notification";
inline constexpr char kPrizeListNeedUpdate[] = "kNotificationPrizeListNeedUpdate";
inline constexpr char kUpdateSellInfoList[] = "UpadateSellInfoList";
}  // namespace FLLiteralNotifications

// Keys of the user-info dictionaries above.
namespace FLUserInfoKeys {
inline constexpr char kSelectedItem[] = "SelectedItem";
inline constexpr char kMenuTypeIdentify[] = "kMenuTypeIdentify";
inline constexpr char kMenuStoryboardid[] = "kMenuStoryboardid";
}  // namespace FLUserInfoKeys
