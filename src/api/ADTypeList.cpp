/*
 * Saves the fetched ad types to the user defaults as a list of typeid/typename dictionaries, then
 * synchronises after the write.
 */
#include "api/ADTypeList.h"

#include "core/model/FLUserDefaultsKeys.h"
#include "platform/UserDefaults.h"

namespace ADTypeList {

void store(const QList<HomeADTypeItem>& types) {
  QVariantList list;
  for (const HomeADTypeItem& type : types)
    list << QVariantMap{{"typeid", type.adTypeid()}, {"typename", type.adTypename()}};
  UserDefaults::standard().set(kUserDefaultsADTypeList, list);
  UserDefaults::standard().synchronize();
}

}  // namespace ADTypeList
