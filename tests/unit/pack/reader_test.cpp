// The pack reader: every worked example and edge case byte for byte, the
// nesting limit, skipPacked, and agreement with the literal (copying)
// reader on damaged texts.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "LiteralReader.h"
#include "ValueCases.h"
#include "ValueGen.h"
#include "ValueShape.h"
#include "pack/PackText.h"
#include "value/MbText.h"
#include "value/ValueArray.h"

namespace {

// One row of the table: the packed text, and the result written out as shapeOf prints it. The text
// is a std::string so that rows made with bytes() can hold NULs.
struct ReadCase {
  const char* name;
  std::string text;
  std::string shape;  // shapeOf the result
};

// clang-format off
const ReadCase readCases[] = {
    {"plain Int", "QlmPack:2Int42", "Int(42)"},
    {"text after the body ignored", "QlmPack:2Int42xyz", "Int(42)"},
    {"length longer than the text", "QlmPack:5Int42", "Int(42)"},
    {"length shorter than the body", "QlmPack:1Int42", "Int(4)"},
    {"hexadecimal", "QlmPack:4Int0x1F", "Int(31)"},
    {"bad hexadecimal digit", "QlmPack:4Int0x1G", "Int(0)"},
    {"upper-case X is not hexadecimal", "QlmPack:4Int0X1F", "Int(0)"},
    {"white space before a number", "QlmPack:2Int 7", "Int(7)"},
    {"tab and plus", "QlmPack:3Int\t+5", "Int(5)"},
    {"negative Int", "QlmPack:3Int-12", "Int(-12)"},
    {"Int wraps at 32 bits", "QlmPack:10Int4294967297", "Int(1)"},
    {"negative length", "QlmPack:-5Int12345", "Int(0)"},
    {"length field wraps at 32 bits", "QlmPack:4294967298Int42", "Int(42)"},
    {"bytes before the length", "QlmPack:x2Int42", "Int(42)"},
    {"prefix alone", "QlmPack:", "Nul"},
    {"no digit", "QlmPack:abc", "Nul"},
    {"tag cut short", "QlmPack:2In", "Nul"},
    {"unknown tag", "QlmPack:3Foo123", "Nul"},
    {"Unk", "QlmPack:0Unk", "Nul"},
    {"tag case matters", "QlmPack:2int42", "Nul"},
    {"NUL before the length", bytes("QlmPack:\0" "2Int42"), "Nul"},
    {"Nul", "QlmPack:0Nul", "Nul"},
    {"prefix test is case-sensitive", "qlmpack:2Int42", "Str(\"qlmpack:2Int42\")"},
    {"plain text", "hello", "Str(\"hello\")"},
    {"shorter than the prefix", "QlmPac", "Str(\"QlmPac\")"},
    {"empty text", "", "Str(\"\")"},
    {"plain text with NUL", bytes("a\0b"), "Str(\"a\\x00b\")"},
    {"empty array", "QlmPack:0Ary", "Nul"},
    {"key without a value", "QlmPack:5Ary1Int0", "Ary[Int(0)=>Nul;]"},
    {"nested empty array leaves a dead entry", "QlmPack:9Ary1Int00Ary", "Ary[Int(0)=>Nul;]"},
    {"last of two equal keys wins", "QlmPack:20Ary1Int01Stra1Int01Strb", "Ary[Int(0)=>Str(\"b\");]"},
    {"command", "QlmPack:37Ary1Int014Strseteventnotify1Int14Strtrue", "Ary[Int(0)=>Str(\"seteventnotify\");Int(1)=>Str(\"true\");]"},
    {"command with the transport's NUL", bytes("QlmPack:37Ary1Int014Strseteventnotify1Int14Strtrue\0"), "Ary[Int(0)=>Str(\"seteventnotify\");Int(1)=>Str(\"true\");]"},
    {"event", "QlmPack:26Ary1Int016StrMediaSucceedPlay", "Ary[Int(0)=>Str(\"MediaSucceedPlay\");]"},
    {"array kept in text order", "QlmPack:20Ary1Int51Stra1Int11Strb", "Ary[Int(5)=>Str(\"a\");Int(1)=>Str(\"b\");]"},
    {"nested array", "QlmPack:31Ary1Int021Ary1Int12Strab1Int21Int7", "Ary[Int(0)=>Ary[Int(1)=>Str(\"ab\");Int(2)=>Int(7);];]"},
    {"Nul key", "QlmPack:9Ary0Nul1Int2", "Ary[Nul=>Int(2);]"},
    {"length in an array longer than the text", "QlmPack:14Ary1Int09Strab", "Ary[Int(0)=>Str(\"ab\");]"},
    {"short length in an array: the rest is read on", "QlmPack:21Ary1Int01Strab1Int12Int5", "Ary[Int(0)=>Str(\"a\");Int(1)=>Int(5);]"},
    {"negative length in an array", "QlmPack:15Ary1Int0-2Str1Int7", "Ary[Int(0)=>Str(\"\");Int(7)=>Nul;]"},
    {"NUL at the end of an array body", bytes("QlmPack:6Ary1Int0\0"), "Ary[Int(0)=>Nul;]"},
    {"Label", "QlmPack:1Lbl5", "Lbl(5)"},
    {"hexadecimal Label", "QlmPack:4Lbl0x10", "Lbl(16)"},
    {"unregistered label name", "QlmPack:6LbNNormal", "Nul"},
    {"Timer adjust non-zero", "QlmPack:8Tmr1000,0,7", "Tmr(1000,0,1)"},
    {"Timer adjust zero", "QlmPack:6Tmr1,2,0", "Tmr(1,2,0)"},
    {"Timer missing numbers", "QlmPack:1Tmr9", "Tmr(9,0,0)"},
    {"Point missing y", "QlmPack:1Pnt5", "Pnt(5,0)"},
    {"Point", "QlmPack:4Pnt3,-4", "Pnt(3,-4)"},
    {"Rect normalised", "QlmPack:11Rct640,480,0,0", "Rct(0,0,640,480)"},
    {"Rect missing numbers", "QlmPack:3Rct5,6", "Rct(0,0,5,6)"},
    {"Str", "QlmPack:4Strplay", "Str(\"play\")"},
    {"empty Str", "QlmPack:0Str", "Str(\"\")"},
    {"Str bytes as they are", bytes("QlmPack:5Stra\0b1c"), "Str(\"a\\x00b1c\")"},
    {"Str of packed text not decoded again", "QlmPack:12StrQlmPack:0Nul", "Str(\"QlmPack:0Nul\")"},
    {"Item", "QlmPack:32Itm4Strball1Int32Int100Nul0Nul1Int0", "Itm{\"ball\",3,Int(10),Nul,Nul,0}"},
    {"Item with only a name", "QlmPack:8Itm4Strball", "Itm{\"ball\",0,Nul,Nul,Nul,0}"},
    {"Item label from a Label is 0", "QlmPack:13Itm4Strball1Lbl5", "Itm{\"ball\",0,Nul,Nul,Nul,0}"},
    {"Item name from an Int", "QlmPack:5Itm1Int7", "Itm{\"7\",0,Nul,Nul,Nul,0}"},
    {"Item flags", "QlmPack:26Itm0Str1Int00Nul0Nul0Nul1Int2", "Itm{\"\",0,Nul,Nul,Nul,2}"},
    {"Item flags -1", "QlmPack:27Itm0Str1Int00Nul0Nul0Nul2Int-1", "Itm{\"\",0,Nul,Nul,Nul,4294967295}"},
    {"empty Item", "QlmPack:0Itm", "Itm{\"\",0,Nul,Nul,Nul,0}"},
};
// clang-format on

class ReadTest : public testing::TestWithParam<ReadCase> {};

// Runs once for each row of readCases, so a failing row does not hide the ones after it.
TEST_P(ReadTest, Unpacks) {
  const Value text{std::string_view(GetParam().text)};
  EXPECT_EQ(shapeOf(PackText::unpack(text)), GetParam().shape);
  // The reader works on the Str it is given, so this catches one that eats or changes its input
  // while reading.
  EXPECT_EQ(*text.str(), GetParam().text);  // unchanged
}

INSTANTIATE_TEST_SUITE_P(Examples, ReadTest, testing::ValuesIn(readCases), caseName<ReadCase>);

// Only a Str is unpacked. In the last check the packed text sits inside an array, and the reader
// does not go in to look for it.
TEST(UnpackTest, NotAStrGivesNul) {
  EXPECT_EQ(shapeOf(PackText::unpack(intValue(42))), "Nul");
  EXPECT_EQ(shapeOf(PackText::unpack(Value())), "Nul");
  EXPECT_EQ(shapeOf(PackText::unpack(arrayOf({{intValue(0), strValue("QlmPack:2Int42")}}))), "Nul");
}

// A length digit that is the trail byte of a double-byte character is no
// digit: only in a multibyte code page (932 natively; under Wine the locale's).
TEST(UnpackTest, DigitAfterALeadByteIsATrailByte) {
  // QUILM_EXPECT_ACP: the run that must have code page 932 says so.
  if (std::getenv("QUILM_EXPECT_ACP") != nullptr) {
    // Without this check, a run set up wrongly would take the single-byte branch below and pass
    // without having tested the double-byte rule.
    ASSERT_TRUE(mbIsLeadByte(0x81)) << "code page 932 expected";
  }
  // The literal is split because a hex escape takes all the hex digits that follow: in one piece,
  // the 5 would become part of the \x81 escape.
  const Value text{
      std::string_view("QlmPack:\x81"
                       "5Int42")};
  // With a lead byte the 5 is passed over, so the first number is 42, no tag follows it and the
  // result is Nul. Otherwise 5 is the length, longer than the body, and Int 42 is read.
  EXPECT_EQ(shapeOf(PackText::unpack(text)), mbIsLeadByte(0x81) ? "Nul" : "Int(42)");
}

// An item name read from an array is that array's dump text, id and all,
// so the ids the reader hands out are part of what it gives.
TEST(UnpackTest, ArrayIdsAsTheCopyingRulesGiveThem) {
  // clang-format off
  const std::string texts[] = {
      "QlmPack:48Ary1Int021Ary1Int19Ary1Int11Int11Int11Int2",
      "QlmPack:36Itm14Ary1Int04Strab1Int09Ary1Int11Int1",
      "QlmPack:50Ary1Int040Itm9Ary1Int11Int11Int09Ary1Int11Int1",
  };
  // clang-format on
  for (const std::string& text : texts) {
    const Value input{std::string_view(text)};
    // The counter is global and the first reader moves it on. It is put back before the second
    // one, or the ids would differ even when both readers behave alike.
    const std::int32_t firstId = nextArrayId;
    const Value fast = PackText::unpack(input);
    nextArrayId = firstId;
    const Value literal = LiteralReader::unpack(input);
    EXPECT_EQ(shapeWithIds(fast), shapeWithIds(literal)) << text;
    // Guards against a text that both readers reject: two Nuls would compare equal and prove
    // nothing about ids.
    EXPECT_NE(shapeOf(fast), "Nul") << text;
  }
}

// The reader hands out ids through the library's one counter, so they wrap
// at 32 bits as every other array id does. Three ids in this order: the
// inner array as read, the outer one made for its first key, then the copy
// of the inner one in the entry, which the reader gives by renumbering; from
// INT32_MAX - 2 that renumbering is what crosses the limit.
TEST(UnpackTest, ArrayIdsWrapAtThe32BitLimit) {
  // start is what nextArrayId holds before reading; shape lists the ids that should come out,
  // outer array first.
  struct Case {
    std::int32_t start;
    std::string shape;
  };
  // clang-format off
  const Case cases[] = {
      {INT32_MAX - 2, "Ary#2147483646[Int(0)=>Ary#2147483647[Int(1)=>Str(\"ab\");Int(2)=>Int(7);];]"},
      {INT32_MAX - 1, "Ary#2147483647[Int(0)=>Ary#-2147483648[Int(1)=>Str(\"ab\");Int(2)=>Int(7);];]"},
      {INT32_MAX, "Ary#-2147483648[Int(0)=>Ary#-2147483647[Int(1)=>Str(\"ab\");Int(2)=>Int(7);];]"},
  };
  // clang-format on
  const std::int32_t saved = nextArrayId;
  // An outer array with one entry, Int 0, whose value is an inner array of two entries. From
  // 2147483645 the inner one as read takes that id, the outer one 2147483646 and the renumbered
  // inner one 2147483647.
  const Value text{std::string_view("QlmPack:31Ary1Int021Ary1Int12Strab1Int21Int7")};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    nextArrayId = c.start;
    const Value fast = PackText::unpack(text);
    EXPECT_EQ(shapeWithIds(fast), c.shape);
    // Exactly three ids must be used up, not just the two that show in the shape. The sum is done
    // unsigned because signed overflow is undefined; from 2147483645 it comes to -2147483648.
    EXPECT_EQ(nextArrayId, static_cast<std::int32_t>(static_cast<std::uint32_t>(c.start) + 3u));
    // Back to the same start, so the literal reader is held to the same written shape and not
    // merely to the other reader's result.
    nextArrayId = c.start;
    EXPECT_EQ(shapeWithIds(LiteralReader::unpack(text)), c.shape);
  }
  // The loop uses EXPECT, which does not leave the test on a mismatch, so the counter is restored
  // for later tests even after a failure.
  nextArrayId = saved;
}

// decode takes packed text without the prefix. It stops after the first value, so the 1Int7 behind
// it plays no part, and an empty text gives Nul.
TEST(DecodeTest, DecodesTheFrontAndLeavesTheTextAlone) {
  const std::string text = "2Int421Int7";
  EXPECT_EQ(shapeOf(PackText::decode(text)), "Int(42)");
  EXPECT_EQ(text, "2Int421Int7");
  EXPECT_EQ(shapeOf(PackText::decode("")), "Nul");
}

// The text holds seven values: name, label, value, option, array, flags and a stray 1Int9 that
// must not disturb the six before it. From an empty text every field gets its default, as for an
// Item with an empty body.
TEST(DecodeTest, DecodeItemReadsSixValuesAndIgnoresTheRest) {
  Value v;
  v.setItem(PackText::decodeItem("4Strball1Int32Int100Nul0Nul1Int01Int9"));
  EXPECT_EQ(shapeOf(v), "Itm{\"ball\",3,Int(10),Nul,Nul,0}");
  v.setItem(PackText::decodeItem(""));
  EXPECT_EQ(shapeOf(v), "Itm{\"\",0,Nul,Nul,Nul,0}");
}

// rest is the text before the skip, after what must be left of it.
struct SkipCase {
  const char* name;
  std::string rest;
  std::string after;
};

// clang-format off
const SkipCase skipCases[] = {
    {"one packed value", "2Int42xyz", "xyz"},
    {"bytes before the length", "x2Int42", ""},
    {"counted from the length, not the text", "1Str9Int", "Int"},
    {"shorter than the length", "5Int42", ""},
    {"empty body", "0Nul1Int0", "1Int0"},
    {"negative length drops nothing more", "-5Int12345", "Int12345"},
    {"length -3 drops nothing more", "-3Strab", "Strab"},
    {"length -2 drops one byte", "-2Strab", "trab"},
    {"empty", "", ""},
    {"no digit", "abc", ""},
    {"NUL before the digits", bytes("\0" "2Int42"), ""},
    {"length + 3 wraps negative", "2147483647Strab", "Strab"},
    {"length + 3 just below the wrap", "2147483644Strab", ""},
};
// clang-format on

class SkipTest : public testing::TestWithParam<SkipCase> {};

// Both versions are checked against the written result, so an error they share would still show.
TEST_P(SkipTest, DropsOnePackedValue) {
  std::string rest = GetParam().rest;
  skipPacked(rest);
  EXPECT_EQ(rest, GetParam().after);
  std::string literal = GetParam().rest;
  LiteralReader::skipPacked(literal);
  EXPECT_EQ(literal, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Examples, SkipTest, testing::ValuesIn(skipCases), caseName<SkipCase>);

// depth Arrays, each holding its inner one under Int 0, with inner at the bottom.
std::string nested(int depth, const std::string& inner) {
  // Built from the inside out, since each length counts the text already inside it: nested(1,
  // "1Int7") has the ten-byte body 1Int01Int7 and gives 10Ary1Int01Int7.
  std::string text = inner;
  for (int i = 0; i < depth; ++i) {
    const std::string body = "1Int0" + text;
    text = std::to_string(body.size()) + "Ary" + body;
  }
  return text;
}

// The shape that belongs to nested with the same depth: nestedShape(1, "Int(7)") is
// Ary[Int(0)=>Int(7);].
std::string nestedShape(int depth, const std::string& inner) {
  std::string shape = inner;
  for (int i = 0; i < depth; ++i) shape = "Ary[Int(0)=>" + shape + ";]";
  return shape;
}

// Adds no prefix; callers put QlmPack: in front themselves, or the text would come back as a plain
// Str.
Value unpackText(const std::string& text) {
  return PackText::unpack(Value(std::string_view(text)));
}

// The outermost value is level 1, so 63 arrays fill levels 1 to 63 and the Int inside them sits at
// 64, the last level that is read.
TEST(DepthTest, SixtyFourLevelsAreRead) {
  EXPECT_EQ(shapeOf(unpackText("QlmPack:" + nested(63, "1Int7"))), nestedShape(63, "Int(7)"));
}

TEST(DepthTest, TheSixtyFifthLevelReadsAsNul) {
  // The 64th array's key and value are at level 65: one dead entry, key Nul.
  EXPECT_EQ(shapeOf(unpackText("QlmPack:" + nested(64, "1Int7"))),
            nestedShape(63, "Ary[Nul=>Nul;]"));
  // Here the Item itself is at level 64 and is still made, but its fields are at 65 and so take
  // their defaults.
  EXPECT_EQ(shapeOf(unpackText("QlmPack:" + nested(63, "4Itm0Str"))),
            nestedShape(63, "Itm{\"\",0,Nul,Nul,Nul,0}"));
}

// The too deep part is dropped by its length, without being decoded. If the reader lost its place
// there, the key Int 1 and its value 5 after it would go missing or come out wrong.
TEST(DepthTest, ReadingGoesOnAfterADeepValue) {
  const std::string deep = nested(1, nested(10, "1Int7"));  // an array at level 64
  const std::string body = "1Int0" + deep + "1Int11Int5";
  // This array is at level 63 under the 62 around it, which puts deep at 64 and the contents of
  // deep past the limit.
  const std::string level63 = std::to_string(body.size()) + "Ary" + body;
  EXPECT_EQ(shapeOf(unpackText("QlmPack:" + nested(62, level63))),
            nestedShape(62, "Ary[Int(0)=>Ary[Nul=>Nul;];Int(1)=>Int(5);]"));
}

// The depth limit has to stop the recursion itself; a reader that went down first and discarded
// the result later would need a stack frame or more for each of the 100000 levels.
TEST(DepthTest, AHundredThousandLevelsDoNotOverflowTheStack) {
  std::string text = "QlmPack:";
  // The length is far more than the 1.6 million bytes of the whole text, so every array's body
  // simply runs to the end. No real lengths need working out, as nested would do by copying the
  // text again at each level.
  for (int i = 0; i < 100000; ++i) text += "99999999Ary1Int0";
  text += "1Int7";
  // The array at level 64 reads its key and value as Nul. Skipping that value drops all the rest
  // of the text, so there is one dead entry and no more.
  EXPECT_EQ(shapeOf(unpackText(text)), nestedShape(63, "Ary[Nul=>Nul;]"));
}

// Damages packed texts of generated Values: bytes cut, repeated, replaced
// by digits, signs, tags and NULs, so that lengths no longer match.
std::string damaged(ValueGen& gen, std::string text) {
  static const char* const pieces[] = {"0", "9", "-", "12", "Ary", "Itm", "Str", "x", " ", "0x"};
  const std::uint32_t edits = 1 + gen.below(4);
  // An erase can leave nothing, and then there is no position to pick, so the edits stop early.
  for (std::uint32_t e = 0; e < edits && !text.empty(); ++e) {
    const std::size_t at = gen.below(static_cast<std::uint32_t>(text.size()));
    // One to six bytes, cut short at the end of the text.
    const std::size_t span = std::min<std::size_t>(1 + gen.below(6), text.size() - at);
    switch (gen.below(5)) {
      case 0:
        text.erase(at, span);
        break;
      case 1:
        // substr makes a copy first, so the text can be inserted into itself.
        text.insert(at, text.substr(at, span));
        break;
      case 2:
        text.insert(at, pieces[gen.below(sizeof pieces / sizeof pieces[0])]);
        break;
      case 3:
        // Any byte value, so NULs and possible lead bytes turn up as well.
        text[at] = static_cast<char>(gen.below(256));
        break;
      default:
        // A digit written over a length or a body makes the two disagree, though the text stays
        // the same size.
        text[at] = static_cast<char>('0' + gen.below(10));
        break;
    }
  }
  return text;
}

// The seed is fixed, so the case number in a failure message leads to the same text on the next
// run. If the damage hits the prefix, both readers must give the text back as a plain Str.
TEST(LiteralReaderTest, SameShapesOnDamagedTexts) {
  ValueGen gen(20240601);
  for (int i = 0; i < 3000; ++i) {
    Value v = gen.value(4);
    // Damage is done to text the writer really produced, so much of it still looks like packed
    // values and gets the readers past the first tag.
    const std::string text = damaged(gen, PackText::pack(v));
    const Value input{std::string_view(text)};
    // Both readers start from the same array id: ids are compared too.
    const std::int32_t firstId = nextArrayId;
    const Value fast = PackText::unpack(input);
    nextArrayId = firstId;
    const Value literal = LiteralReader::unpack(input);
    ASSERT_EQ(shapeWithIds(fast), shapeWithIds(literal)) << "case " << i;
    // Leaves out the 8 bytes of the prefix. The min is needed because damage can make the text
    // shorter than that, and substr throws when it starts past the end.
    std::string rest = text.substr(std::min<std::size_t>(8, text.size()));
    std::string literalRest = rest;
    skipPacked(rest);
    LiteralReader::skipPacked(literalRest);
    // Compares what is left, since a skip that is one byte off would shift everything read after
    // it.
    ASSERT_EQ(rest, literalRest) << "case " << i;
  }
}

}  // namespace
