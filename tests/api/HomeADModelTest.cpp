#include "HomeApiTestSupport.h"

TEST_F(HomeApiTest, Placeholder) {
  signIn();
}
