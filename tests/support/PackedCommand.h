// Packed texts for the tests and benchmarks, written from the wire format
// alone so that the tests check the player's codec instead of sharing it:
// every packed text that a test sends or expects is built here, unless its
// very bytes are what the test is about.
#pragma once

#include <string>

// One field: its length in digits, its three-letter tag, its bytes.
inline std::string packedField(const char* tag, const std::string& bytes) {
  return std::to_string(bytes.size()) + tag + bytes;
}
inline std::string packedStr(const std::string& s) { return packedField("Str", s); }
inline std::string packedInt(int n) { return packedField("Int", std::to_string(n)); }
// An Array's bytes are its entries, each a key field and a value field.
inline std::string packedArray(const std::string& entries) { return packedField("Ary", entries); }
// A whole text: the prefix and one field.
inline std::string packedText(const std::string& field) { return "QlmPack:" + field; }

// The Array {Int 0: Str word, Int 1: Str argument}.
inline std::string packedCommand(const std::string& word, const std::string& argument) {
  return packedText(
      packedArray(packedInt(0) + packedStr(word) + packedInt(1) + packedStr(argument)));
}

// The packed event the player sends for an event name: {Int 0: Str name}.
inline std::string packedEvent(const std::string& name) {
  return packedText(packedArray(packedInt(0) + packedStr(name)));
}
