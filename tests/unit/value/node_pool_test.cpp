// The ValueNodePool on its own: at most 32 nodes kept, last in first out,
// null ignored. Each case starts and ends with an empty pool.
#include <new>
#include <vector>

#include <gtest/gtest.h>

#include "value/Value.h"
#include "value/ValueNodePool.h"

namespace {

class ValueNodePoolTest : public ::testing::Test {
 protected:
  void SetUp() override { ValueNodePool::drain(); }
  void TearDown() override { ValueNodePool::drain(); }
};

TEST_F(ValueNodePoolTest, KeepsThirtyTwoOfThirtyThree) {
  std::vector<Value*> nodes;
  for (int i = 0; i < 33; ++i) nodes.push_back(new (ValueNodePool::take()) Value());
  EXPECT_EQ(ValueNodePool::count(), 0);
  for (Value* node : nodes) ValueNodePool::give(node);
  // The 33rd is freed; LeakSanitizer reports it if it is not.
  EXPECT_EQ(ValueNodePool::count(), 32);
}

TEST_F(ValueNodePoolTest, LastInFirstOut) {
  void* a = ValueNodePool::take();
  void* b = ValueNodePool::take();
  void* c = ValueNodePool::take();
  EXPECT_NE(a, nullptr);
  for (void* node : {a, b, c}) ValueNodePool::give(new (node) Value());
  EXPECT_EQ(ValueNodePool::count(), 3);
  EXPECT_EQ(ValueNodePool::take(), c);
  EXPECT_EQ(ValueNodePool::take(), b);
  EXPECT_EQ(ValueNodePool::take(), a);
  EXPECT_EQ(ValueNodePool::count(), 0);
  ::operator delete(a);
  ::operator delete(b);
  ::operator delete(c);
}

TEST_F(ValueNodePoolTest, GivingNullIsIgnored) {
  ValueNodePool::give(nullptr);
  EXPECT_EQ(ValueNodePool::count(), 0);
}

}  // namespace
