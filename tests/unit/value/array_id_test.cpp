// Array ids are serial numbers from the start of the run, wrapping at 32
// bits. This exe makes no other array, so the first one made here is the
// run's first.
#include <cstdint>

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

TEST(ArrayId, WrapsAtThe32BitLimit) {
  nextArrayId = INT32_MAX;
  const ValueArray last;
  const ValueArray wrapped;
  EXPECT_EQ(last.id, INT32_MAX);
  EXPECT_EQ(wrapped.id, INT32_MIN);
  EXPECT_EQ(nextArrayId, INT32_MIN + 1);
}

}  // namespace
