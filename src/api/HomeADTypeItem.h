#pragma once

#include "core/model/BaseModel.h"

// One ad type of "queryAdvType.do".
class HomeADTypeItem : public BaseModel {
  FL_RECORD(HomeADTypeItem, {"adTypeid", "typeid"}, {"adTypename", "typename"})
  // Sent back as "typeid" when the list is filtered.
  FL_TEXT(adTypeid, setAdTypeid)
  FL_TEXT(adTypename, setAdTypename)
};
