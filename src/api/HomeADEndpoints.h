/*
 * Declares one ApiEndpoint per home-ads request, each naming the settings group "home", a service
 * path and a page. Being inline const, each is a single object in every translation unit, so
 * HomeADModel reads a request's DES key from the same constant that HomeADAPI sends through.
 */
#pragma once

#include "core/net/ApiEndpoint.h"

// The endpoints of the home ads area; keys in the settings group "home".
namespace HomeADEndpoints {

inline const ApiEndpoint kQueryAdvList{"home", "wlp/moprize_618", "queryAdvList.do"};
// The only endpoint of this set given HttpMethod::Get; the others take ApiEndpoint's default
// method.
inline const ApiEndpoint kQueryCollectAdvList{"home", "wlp/mouserprize_618",
                                              "queryCollectAdvList.do", HttpMethod::Get};
inline const ApiEndpoint kCollectAdv{"home", "wlp/mouserprize_618", "collectAdv.do"};
// Served from its own path, "wlp/iWant_618", not the prize path.
inline const ApiEndpoint kIWant{"home", "wlp/iWant_618", "add.do"};
inline const ApiEndpoint kQueryAdvDetail{"home", "wlp/moprize_618", "queryAdvDetail.do"};
inline const ApiEndpoint kQueryAdvPrizeDetail2{"home", "wlp/moprize_618",
                                               "queryAdvPrizeDetail2.do"};
inline const ApiEndpoint kQueryShopDetail{"home", "wlp/moprize_618", "queryShopDetail.do"};
inline const ApiEndpoint kGetShakeData{"home", "wlp/moprize_618", "getShakeData.do"};
inline const ApiEndpoint kQueryAdvbyId{"home", "wlp/moprize_618", "queryAdvbyId.do"};
inline const ApiEndpoint kGetAccountPoints{"home", "wlp/moprize_618", "getAccountPoints.do"};
inline const ApiEndpoint kAddAccountShakeCount{"home", "wlp/moprize_618",
                                               "addAccountShakeCount.do"};
// The shake-code lookup lives under "wlp/moother_618".
inline const ApiEndpoint kQueryshakecode{"home", "wlp/moother_618", "queryshakecode.do"};
inline const ApiEndpoint kQueryAdvType{"home", "wlp/moprize_618", "queryAdvType.do"};

}  // namespace HomeADEndpoints
