#pragma once

#include "core/model/BaseModel.h"

// What a shake code leads to: "type" "1" is an ad's shake room, whose id is
// "id" ("advid" carries the same ad).
class ShakeCodeItem : public BaseModel {
  FL_RECORD(ShakeCodeItem, {"type"}, {"id"}, {"advid"})
  FL_TEXT(type, setType)
  FL_TEXT(id, setId)
  FL_TEXT(advid, setAdvid)
};
