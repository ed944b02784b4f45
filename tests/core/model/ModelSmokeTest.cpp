/*
 * Checks that the model's logging category is named "fl.model".
 */
#include <gtest/gtest.h>

#include "core/model/ModelLog.h"

TEST(ModelLog, CategoryIsNamed) {
  EXPECT_STREQ(lcModel().categoryName(), "fl.model");
}
