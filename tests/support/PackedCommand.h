// Packed texts for the tests, written from the wire format alone so that the
// tests check the player's codec instead of sharing it.
#pragma once

#include <string>

// "QlmPack:" + the Array {Int 0: Str word, Int 1: Str argument}.
inline std::string packedCommand(const std::string& word, const std::string& argument) {
  auto str = [](const std::string& s) { return std::to_string(s.size()) + "Str" + s; };
  const std::string body = "1Int0" + str(word) + "1Int1" + str(argument);
  return "QlmPack:" + std::to_string(body.size()) + "Ary" + body;
}

// The packed event the player sends for an event name.
inline std::string packedEvent(const std::string& name) {
  const std::string body = "1Int0" + std::to_string(name.size()) + "Str" + name;
  return "QlmPack:" + std::to_string(body.size()) + "Ary" + body;
}
