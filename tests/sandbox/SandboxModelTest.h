#pragma once

#include "api/WalletTestSupport.h"

// The sandbox as the app's models meet it: sample account 10001 signed in,
// each model call run until its block answers.
class SandboxModelTest : public WalletSandboxTest {
 protected:
  template <class Call>
  ModelOutcome run(const Call& call) {
    ModelOutcome out;
    call(out.block());
    EXPECT_TRUE(out.wait());
    return out;
  }
};
