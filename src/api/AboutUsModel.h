#pragma once

#include <QString>

#include "core/model/BaseModel.h"
#include "core/net/ApiEndpoint.h"

// One item of the company's news.
class AboutUsBigThingItem : public BaseModel {
  FL_RECORD(AboutUsBigThingItem, {"news"}, {"issuetime"})
  FL_TEXT(news, setNews)
  FL_TEXT(issuetime, setIssuetime)
};

// The company's news, paged by year; fetched without the user's credentials.
class AboutUsModel {
 public:
  // The block gets the reply as it came when "status" is "0" ("currpage" and
  // "data", the news items), the message, and whether there is a reply.
  static void getBigThings(const QString& year, int page, ReplyResultBlock result);

  static const ApiEndpoint& newsEndpoint();
};
