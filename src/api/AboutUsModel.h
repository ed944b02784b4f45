#pragma once

#include <QList>
#include <QString>

#include "core/model/BaseModel.h"
#include "core/net/ApiEndpoint.h"

// One item of the company's news.
class AboutUsBigThingItem : public BaseModel {
  FL_RECORD(AboutUsBigThingItem, {"news"}, {"issuetime"})
  FL_TEXT(news, setNews)
  FL_TEXT(issuetime, setIssuetime)
};

// One page of the company's news: the page the server served and its items
// (a "data" that is not a list holds none).
struct AboutUsBigThingsPage {
  int currpage = 0;
  QList<AboutUsBigThingItem> items;

  static AboutUsBigThingsPage fromReply(const QVariantMap& reply);
};

// The company's news, paged by year; fetched without the user's credentials.
class AboutUsModel {
 public:
  // The block gets the page when "status" is "0", the message and the status.
  using BigThingsBlock = TypedResultBlock<AboutUsBigThingsPage>;
  static void getBigThings(const QString& year, int page, BigThingsBlock result);

  static const ApiEndpoint& newsEndpoint();
};
