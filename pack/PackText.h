// PackText: the "QlmPack:" text form in which every command and event
// travels. Each packed value is its body length in decimal, a three-letter
// tag and the body; Array and Item bodies hold further packed values. The
// writer sorts every Array it reaches; the reader never fails (malformed
// text gives Nul or a partly filled value) and runs in time linear in its
// input, apart from arrays keyed by Arrays or Items, whose lookups scan.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "value/Item.h"
#include "value/Value.h"

namespace PackText {

inline constexpr std::string_view prefix = "QlmPack:";

// The reader keeps at most this many levels of values: the value of a whole
// text is level 1, the keys and values of its Array or the fields of its
// Item level 2, and so on. A packed value at level 65 or deeper reads as Nul
// (its entry is dead) and reading goes on with the text after it, so no
// text can make the reader recurse without bound.
inline constexpr int maxDepth = 64;

// "QlmPack:" followed by encode(v).
std::string pack(Value& v);
// The packed value of v: length, tag, body. Not const: every Array reached
// (also inside arrays and items) is sorted in place and its walk left at
// the end; Arrays used as keys are written from sorted copies.
std::string encode(Value& v);
// The six packed values of an Item body: name, label, value, option,
// array, flags.
std::string encodeItem(Item& item);

// A Str beginning "QlmPack:" decoded; any other Str given back as it is;
// anything that is not a Str gives Nul.
Value unpack(const Value& v);
// The Value of the packed value at the front of text; what follows its
// body is ignored.
Value decode(std::string_view text);
// The item whose six packed values begin text; missing ones read as Nul,
// so name "", label 0, Nul Values and flags 0.
Item decodeItem(std::string_view text);

}  // namespace PackText

// Drops one packed value from the front of rest, counted from its length
// field: everything up to the end of its digits, then length + 3 bytes
// (all of rest when shorter; none when length + 3, wrapping at 32 bits, is
// 0 or less).
void skipPacked(std::string& rest);
