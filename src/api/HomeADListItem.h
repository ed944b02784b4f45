#pragma once

#include "core/model/BaseModel.h"

// One ad of the home list or of the collected ads, made from an item of the
// list dictionary that HomeADModel hands back ("advid" and "imgpath" already
// decrypted).
class HomeADListItem : public BaseModel {
  FL_RECORD(HomeADListItem, {"advid"}, {"advname"}, {"imgpath"}, {"points"}, {"backgroundcolor"},
            {"isgethongbao"}, {"accountIsCollect"}, {"countAllCollect"}, {"type"})
  FL_TEXT(advid, setAdvid)
  FL_TEXT(advname, setAdvname)
  FL_TEXT(imgpath, setImgpath)
  FL_TEXT(points, setPoints)
  // The ad's theme colour as hex text.
  FL_TEXT(backgroundcolor, setBackgroundcolor)
  // "1" when the ad carries a red envelope.
  FL_TEXT(isgethongbao, setIsgethongbao)
  // "1" when the signed-in user collected the ad, "0" when not.
  FL_TEXT(accountIsCollect, setAccountIsCollect)
  // How many users collected the ad, as decimal text.
  FL_TEXT(countAllCollect, setCountAllCollect)
  FL_TEXT(type, setType)
};
