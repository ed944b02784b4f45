#pragma once

#include <functional>
#include <vector>

// The endpoints the reply fuzzer drives: each entry calls one model method
// with a completion that fills the records and paged lists its screen fills
// from the result, then calls `done`. Shared by the reply fuzzer and the seed
// maker (which records the sandbox server's answers to the same calls).
struct FuzzEndpoint {
  const char* name;
  std::function<void(std::function<void()> done)> call;
};

const std::vector<FuzzEndpoint>& fuzzEndpoints();
