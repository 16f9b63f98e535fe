// CtlJson: the Value to JSON mapping and the ANSI to UTF-8 conversion. Array
// keys may be of any type, so an Array is a list of {"key","value"} pairs
// (the shape of jq's to_entries) rather than an object; its dead entries are
// not shown, as packing does not write them.
#include "CtlJson.h"

#include <windows.h>

#include "CtlWireText.h"
#include "value/Item.h"
#include "value/ValueArray.h"

namespace {

Json tagged(const char* type) { return Json{{"type", type}}; }

Json arrayToJson(ValueArray& array) {
  Json entries = Json::array();
  array.sortAndRewind();
  Value key;
  for (;;) {
    Value& value = array.next(key);
    if (value.type == ValueType::Nul) break;
    entries.push_back({{"key", ValueToJson(key)}, {"value", ValueToJson(value)}});
  }
  return entries;
}

Json itemToJson(Item& item) {
  Json out = tagged("Item");
  out["name"] = AnsiToUtf8(item.name);
  out["label"] = item.label;
  out["value"] = ValueToJson(item.value);
  out["option"] = ValueToJson(item.option);
  out["array"] = ValueToJson(item.array);
  out["flags"] = item.flags;
  return out;
}

}  // namespace

Json ValueToJson(Value& value) {
  Json out;
  switch (value.type) {
    case ValueType::Error:
      return tagged("Error");
    case ValueType::Nul:
      return nullptr;
    case ValueType::Int:
      return value.number;
    case ValueType::Str:
      return AnsiToUtf8(*value.str());
    case ValueType::Timer:
      out = tagged("Timer");
      out["first"] = value.timer()->first;
      out["second"] = value.timer()->second;
      out["adjust"] = value.timer()->adjust;
      return out;
    case ValueType::Point:
      out = tagged("Point");
      out["x"] = value.point()->x;
      out["y"] = value.point()->y;
      return out;
    case ValueType::Rect:
      out = tagged("Rect");
      out["left"] = value.rect()->left;
      out["top"] = value.rect()->top;
      out["right"] = value.rect()->right;
      out["bottom"] = value.rect()->bottom;
      return out;
    case ValueType::Label:
      out = tagged("Label");
      out["number"] = value.number;
      return out;
    case ValueType::Array:
      return arrayToJson(*value.array());
    case ValueType::Item:
      return itemToJson(*value.item());
    case ValueType::Ref:
      // A Ref does not own what it points at, and the packed text has no form
      // for it: only its type is shown.
      return tagged("Ref");
  }
  return nullptr;  // an out-of-range tag is "nothing" to the library, like Nul
}

std::string AnsiToUtf8(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int wide = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  std::wstring utf16(wide, L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), size, utf16.data(), wide);
  return CtlWireText::Utf8(utf16);
}

std::string JsonLine(const Json& object) {
  // AnsiToUtf8 already gave valid UTF-8; replacing keeps a stray byte from
  // ever ending the program with an exception.
  return object.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}
