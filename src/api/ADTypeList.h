#pragma once

#include <QList>

#include "api/HomeADTypeItem.h"

// The ad types as last fetched, kept in the user defaults
// (kUserDefaultsADTypeList) for the home chooser and the profile's
// favourite types.
namespace ADTypeList {
// Stores the list as the server's dictionaries ("typeid", "typename") and
// synchronises.
void store(const QList<HomeADTypeItem>& types);
}  // namespace ADTypeList
