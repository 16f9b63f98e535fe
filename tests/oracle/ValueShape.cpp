// Shapes are written so that a failing test shows the difference plainly:
// Int(42), Str("a\x00b"), Ary[Int(0)=>Str("b");Int(1)=>Nul;], Itm{...}.
#include "ValueShape.h"

#include <cstdio>

#include "value/Item.h"
#include "value/ValueArray.h"

namespace {

// Turns a Value into one line of text by walking it recursively, so that tests can compare two
// Values as strings. The three functions at the end differ only in the Detail they pass; it goes
// down unchanged through array keys, array values and the three Values inside an Item. Detail
// affects arrays alone, where it adds the id or the sort and walk state before the bracket.
enum class Detail { None, Ids, Walks };

// The quote and the backslash are written as hex too, so a quote inside the text can't be taken
// for its end: the byte 0x22 comes out as \x22. The unsigned loop variable keeps 0x82 as \x82
// instead of a sign-extended \xffffff82.
std::string quoted(const std::string& bytes) {
  std::string out = "\"";
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out + "\"";
}

std::string list(std::initializer_list<std::int32_t> numbers) {
  std::string out;
  for (std::int32_t n : numbers) {
    if (!out.empty()) out += ',';
    out += std::to_string(n);
  }
  return out;
}

std::string shape(const Value& v, Detail detail) {
  switch (v.type) {
    case ValueType::Error:
      return "Error";
    case ValueType::Nul:
      return "Nul";
    case ValueType::Int:
      return "Int(" + std::to_string(v.number) + ")";
    case ValueType::Str:
      return "Str(" + quoted(*v.str()) + ")";
    case ValueType::Timer:
      return "Tmr(" + list({v.timer()->first, v.timer()->second, v.timer()->adjust}) + ")";
    case ValueType::Point:
      return "Pnt(" + list({v.point()->x, v.point()->y}) + ")";
    case ValueType::Rect:
      return "Rct(" + list({v.rect()->left, v.rect()->top, v.rect()->right, v.rect()->bottom}) +
             ")";
    case ValueType::Label:
      return "Lbl(" + std::to_string(v.number) + ")";
    case ValueType::Array: {
      const ValueArray& a = *v.array();
      std::string out = "Ary";
      if (detail == Detail::Ids) out += "#" + std::to_string(a.id);
      if (detail == Detail::Walks)
        out += "(u" + std::to_string(a.unsorted) + ",c" + std::to_string(a.cursor) + ")";
      out += "[";
      for (std::int32_t i = 0; i < a.count; ++i)
        out += shape(*a.pairs[i].key, detail) + "=>" + shape(*a.pairs[i].value, detail) + ";";
      return out + "]";
    }
    case ValueType::Item: {
      const Item& item = *v.item();
      return "Itm{" + quoted(item.name) + "," + std::to_string(item.label) + "," +
             shape(item.value, detail) + "," + shape(item.option, detail) + "," +
             shape(item.array, detail) + "," + std::to_string(item.flags) + "}";
    }
    // The target is not followed, so two Refs to different targets have the same shape.
    case ValueType::Ref:
      return "Ref";
    default:
      // An out-of-range tag is shown by its number, so 11 gives Tag(11).
      return "Tag(" + std::to_string(static_cast<std::uint32_t>(v.type)) + ")";
  }
}

}  // namespace

std::string shapeOf(const Value& v) { return shape(v, Detail::None); }

std::string shapeWithIds(const Value& v) { return shape(v, Detail::Ids); }

std::string shapeWithWalks(const Value& v) { return shape(v, Detail::Walks); }
