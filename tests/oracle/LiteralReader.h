// The pack reader done the plain way, step for step: every step on a fresh
// copy of the remaining text, numbers taken with the value library's
// takeNumber, entries stored with assign (copies, with fresh array ids).
// Quadratic, and only for tests: the real reader (views and offsets) must
// give the same shapes, array ids included, on any input.
#pragma once

#include <string>

#include "value/Value.h"

namespace LiteralReader {

Value unpack(const Value& v);
void skipPacked(std::string& rest);

}  // namespace LiteralReader
