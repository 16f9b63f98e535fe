// libFuzzer round trip: v1 = unpack(x), t1 = pack(v1), v2 = unpack(t1),
// t2 = pack(v2), for x as it is and behind the prefix.
// - v2 has exactly the shape that the listed read-back differences predict
//   from v1 (ReadBack.h), and no other difference.
// - t1 is what the literal writer writes of a copy of v1, and both leave
//   their Value in the same state (stored orders, flags, cursors).
// - t2 == t1 whenever v1 holds no array without live entries. Such an array
//   is written "0Ary" and comes back Nul, which kills its entry, so each
//   round then drops one more level of them: the texts shrink (never grow)
//   and settle within maxDepth + 2 rounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "LiteralWriter.h"
#include "ReadBack.h"
#include "ValueShape.h"
#include "pack/PackText.h"
#include "value/Item.h"
#include "value/ValueArray.h"

namespace {

// True when v holds, as itself or anywhere the writer writes, an array
// whose entries are all dead.
bool holdsHollowArray(const Value& v) {
  if (v.type == ValueType::Item) {
    const Item& item = *v.item();
    return holdsHollowArray(item.value) || holdsHollowArray(item.option) ||
           holdsHollowArray(item.array);
  }
  if (v.type != ValueType::Array) return false;
  const ValueArray& array = *v.array();
  bool live = false;
  for (std::int32_t i = 0; i < array.count; ++i) {
    if (array.pairs[i].value->type == ValueType::Nul) continue;
    live = true;
    if (holdsHollowArray(*array.pairs[i].key) || holdsHollowArray(*array.pairs[i].value))
      return true;
  }
  return !live;
}

std::string packAgain(const std::string& text) {
  Value v = PackText::unpack(Value(std::string_view(text)));
  return PackText::pack(v);
}

void check(const std::string& x) {
  Value v1 = PackText::unpack(Value(std::string_view(x)));
  const bool hollow = holdsHollowArray(v1);
  // On copies, since a copy's walks start afresh (v1's may not, after the
  // comparisons of Array keys that reading it made).
  Value tuned(v1);
  Value literal(v1);
  const std::string tunedText = PackText::pack(tuned);
  const std::string literalText = LiteralWriter::pack(literal);
  fuzzRequire(tunedText == literalText, "pack writes what the literal writer writes", tunedText,
              literalText);
  fuzzRequire(shapeWithWalks(tuned) == shapeWithWalks(literal),
              "pack leaves the value as the literal writer does", shapeWithWalks(tuned),
              shapeWithWalks(literal));
  const std::string t1 = PackText::pack(v1);
  const Value v2 = PackText::unpack(Value(std::string_view(t1)));
  const Value expected = readBack(v1);
  fuzzRequire(shapeOf(v2) == shapeOf(expected), "read back gives only the listed differences",
              shapeOf(v2), shapeOf(expected));

  Value again(v2);
  const std::string t2 = PackText::pack(again);
  if (!hollow) {
    fuzzRequire(t2 == t1, "pack(unpack(t1)) == t1", t2, t1);
    return;
  }
  std::string previous = t1, next = t2;
  for (int round = 0; next != previous; ++round) {
    fuzzRequire(next.size() <= previous.size(), "texts never grow", next, previous);
    fuzzRequire(round <= PackText::maxDepth + 2, "texts settle", next, previous);
    previous = next;
    next = packAgain(previous);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  checkInput(data, size, check);
  return 0;
}
