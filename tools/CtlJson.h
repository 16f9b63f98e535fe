// quilmctl's JSON output: a Value as JSON (the mapping the README documents:
// Nul null, Int number, Str string, an Array a list of {"key","value"}
// objects, every other type an object tagged by "type"), and the ANSI
// texts of the wire as the UTF-8 that JSON requires.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "value/Value.h"

// Keys stay in the order written, which the README shows.
using Json = nlohmann::ordered_json;

// Not const: the Arrays reached are walked in key order, which sorts them
// in place, as packing does.
Json ValueToJson(Value& value);
// Bytes in the ANSI code page as UTF-8; a byte that is no character there
// comes out as the code page's replacement character, never as an error.
std::string AnsiToUtf8(std::string_view text);
// One line of output: compact, ending in a newline.
std::string JsonLine(const Json& object);
