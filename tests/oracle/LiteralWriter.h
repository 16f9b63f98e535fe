// The pack writer done the plain way, as it was before the codec was tuned:
// every Array and Item body built apart as a string of its own, numbers
// through std::to_string, every key written from the copy that next() makes
// of it, every array sorted with qsort. Only for tests: the real writer
// must give the same texts and leave the written Value in the same state.
// It reorders pairs behind the back of an array's key index, so a Value it
// wrote is for comparing, not for further lookups.
#pragma once

#include <string>

#include "value/Item.h"
#include "value/Value.h"

namespace LiteralWriter {

std::string pack(Value& v);
std::string encode(Value& v);
std::string encodeItem(Item& item);

}  // namespace LiteralWriter
