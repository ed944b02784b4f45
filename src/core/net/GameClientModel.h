#pragma once

#include <memory>

#include "core/model/BaseModel.h"
#include "core/model/FLClient.h"

// The decrypted reply of "queryAllOpenOrOff.do": "ON"/"OFF" texts.
class GameClientModelItem : public BaseModel {
  FL_RECORD(GameClientModelItem, {"phoneopen"}, {"caiopen"}, {"iospointswall"}, {"ddzforandoid"},
            {"ddzforios"}, {"wlprule"})
  FL_TEXT(phoneopen, setPhoneopen)
  FL_TEXT(caiopen, setCaiopen)
  FL_TEXT(iospointswall, setIospointswall)
  FL_TEXT(ddzforandoid, setDdzforandoid)
  FL_TEXT(ddzforios, setDdzforios)
  FL_TEXT(wlprule, setWlprule)
};

// The server's feature switches (game centre, offer wall, lottery...),
// fetched from "queryAllOpenOrOff.do" until one fetch has succeeded. FLClient
// holds one (see install()); its readers read the switches when they need
// them. Failures are silent: the switches keep their defaults and the next
// read of FLClient::clientFunctionState() fetches again.
//
// Main thread only.
class GameClientModel : public ClientFeatureSwitches,
                        public std::enable_shared_from_this<GameClientModel> {
 public:
  GameClientModel() = default;

  // Fetches unless a fetch is in flight (process-wide) or one has succeeded.
  void getInitData() override;

  // Registers the factory with FLClient, so its first read makes the model.
  static void install();
  // Whether a fetch is in flight anywhere in the process.
  static bool isFetching();

  // Applies a successful reply's data (the Base64 DES text of "data").
  void applyData(const QVariant& encryptedData);
  void resetToDefaults();
};
