// libFuzzer target for PackText::unpack: any bytes, as they are and behind
// the prefix, must read without a sanitizer report and give exactly the
// shape, array ids included, that the literal (copying) reader gives; and
// skipPacked must cut what the literal one cuts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "LiteralReader.h"
#include "ValueShape.h"
#include "pack/PackText.h"
#include "value/ValueArray.h"

namespace {

// The literal reader copies the rest of the text per element: keep it to
// inputs where that stays fast.
constexpr std::size_t literalLimit = 2048;

void check(const std::string& text) {
  const Value input{std::string_view(text)};
  const std::int32_t firstId = nextArrayId;
  const Value v = PackText::unpack(input);
  if (text.size() <= literalLimit) {
    nextArrayId = firstId;
    const Value literal = LiteralReader::unpack(input);
    fuzzRequire(shapeWithIds(v) == shapeWithIds(literal), "unpack agrees with the literal reader",
                shapeWithIds(v), shapeWithIds(literal));
  }
  std::string rest = text, literal = text;
  skipPacked(rest);
  LiteralReader::skipPacked(literal);
  fuzzRequire(rest == literal, "skipPacked agrees with the literal reader", rest, literal);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  checkInput(data, size, check);
  return 0;
}
