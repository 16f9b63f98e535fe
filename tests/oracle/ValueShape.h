// The exact shape of a Value as text, for comparing two Values in tests:
// every entry of every array in stored order, dead ones included, and every
// byte of every string; array ids only when asked for. Reading a shape
// changes nothing (no sorting, no lookups), unlike Value::equals.
#pragma once

#include <string>

#include "value/Value.h"

std::string shapeOf(const Value& v);
// The same with every array's id: "Ary#12[...]".
std::string shapeWithIds(const Value& v);
// The same with every array's unsorted flag and walk cursor, what writing
// and comparing leave behind: "Ary(u0,c2)[...]".
std::string shapeWithWalks(const Value& v);
