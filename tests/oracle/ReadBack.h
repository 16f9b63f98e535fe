// The Value that reading back a packed Value must give, built from the
// writer's side by the listed differences alone: Error, Ref and out-of-range
// tags become Nul, arrays keep their live entries in written order (and an
// array without one becomes Nul), keys that become equal fall together with
// the value read last, rects are normalised. Shared by the round-trip test
// and the round-trip fuzz target.
#pragma once

#include "value/Value.h"

// v must just have been packed, so that its arrays stand in written order;
// its key arrays are sorted here as the writer sorts its copies of them.
Value readBack(Value& v);
