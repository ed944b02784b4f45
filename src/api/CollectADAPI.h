#pragma once

// The collected-ads API singleton. Collected ads are served through HomeADAPI;
// this class has its accessor and no endpoint.
class CollectADAPI {
 public:
  static CollectADAPI& sharedAPI() {
    static CollectADAPI api;
    return api;
  }

 private:
  CollectADAPI() = default;
};
