// array ids are serial numbers from the start of the run. This
// exe makes no other array, so the first one made here is the run's first.
#include <gtest/gtest.h>

#include "value/ValueArray.h"

namespace {

TEST(ArrayId, FirstTwoThenACopy) {
  EXPECT_EQ(nextArrayId, 0);
  Value first;
  first.element(Value(0)).setInt(1);
  ValueArray second;
  Value copy(first);
  EXPECT_EQ(first.array()->id, 0);
  EXPECT_EQ(second.id, 1);
  EXPECT_EQ(copy.array()->id, 2);
  EXPECT_EQ(nextArrayId, 3);
}

}  // namespace
