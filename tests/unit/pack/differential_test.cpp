// The tuned codec against the plain one it replaced (LiteralReader,
// LiteralWriter): on every file of the fuzz corpus, as it is and behind the
// prefix, and on generated Values, small and with many keys, the reader
// gives what the literal reader gives, array ids included, and the writer
// writes what the literal writer writes and leaves the written Value in the
// same state: stored orders, unsorted flags and walk cursors.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "LiteralReader.h"
#include "LiteralWriter.h"
#include "PackCorpus.h"
#include "ValueGen.h"
#include "ValueShape.h"
#include "pack/PackText.h"
#include "value/Item.h"
#include "value/ValueArray.h"

namespace {

// Both readers start from this array id.
constexpr std::int32_t firstId = 1000;

// What one reader gives for text: the shape with ids and what skipPacked
// leaves of it.
struct Reading {
  std::string shape;
  std::string rest;
};

Reading tunedReading(const std::string& text) {
  nextArrayId = firstId;
  std::string rest = text;
  skipPacked(rest);
  return {shapeWithIds(PackText::unpack(Value(std::string_view(text)))), rest};
}

Reading literalReading(const std::string& text) {
  nextArrayId = firstId;
  std::string rest = text;
  LiteralReader::skipPacked(rest);
  return {shapeWithIds(LiteralReader::unpack(Value(std::string_view(text)))), rest};
}

void expectSameReading(const std::string& text) {
  const Reading tuned = tunedReading(text);
  const Reading literal = literalReading(text);
  EXPECT_EQ(tuned.shape, literal.shape);
  EXPECT_EQ(tuned.rest, literal.rest);
}

// Both writers, each on its own copy of v.
void expectSameWriting(const Value& v) {
  Value tuned(v);
  Value literal(v);
  EXPECT_EQ(PackText::pack(tuned), LiteralWriter::pack(literal));
  EXPECT_EQ(shapeWithWalks(tuned), shapeWithWalks(literal));
  if (v.type == ValueType::Item) {
    Value tunedItem(v);
    Value literalItem(v);
    EXPECT_EQ(PackText::encodeItem(*tunedItem.item()),
              LiteralWriter::encodeItem(*literalItem.item()));
  }
}

TEST(Differential, CorpusIsThere) { EXPECT_GT(packCorpusSize, 100u); }

TEST(Differential, ReadsTheCorpusAsBefore) {
  for (std::size_t i = 0; i < packCorpusSize; ++i) {
    SCOPED_TRACE(packCorpus[i].name);
    const std::string text(packCorpus[i].bytes);
    expectSameReading(text);
    expectSameReading(std::string(PackText::prefix) + text);
  }
}

// What the corpus reads as, written again, and the texts written read back.
TEST(Differential, WritesTheCorpusValuesAsBefore) {
  for (std::size_t i = 0; i < packCorpusSize; ++i) {
    SCOPED_TRACE(packCorpus[i].name);
    for (const std::string& text :
         {std::string(packCorpus[i].bytes),
          std::string(PackText::prefix) + std::string(packCorpus[i].bytes)}) {
      Value v = LiteralReader::unpack(Value(std::string_view(text)));
      expectSameWriting(v);
      expectSameReading(LiteralWriter::pack(v));
    }
  }
}

TEST(Differential, WritesAndReadsGeneratedValuesAsBefore) {
  ValueGen gen(20250101);
  for (int i = 0; i < 3000; ++i) {
    SCOPED_TRACE(i);
    Value v = gen.value(4);
    expectSameWriting(v);
    expectSameReading(LiteralWriter::pack(v));
  }
}

// Arrays past the 16 entries from which lookups go through the index: keys
// of every type, repeated, with ties of their sort keys.
TEST(Differential, WritesAndReadsArraysWithManyKeysAsBefore) {
  ValueGen gen(77);
  for (int i = 0; i < 60; ++i) {
    SCOPED_TRACE(i);
    Value v;
    const std::uint32_t entries = 17 + gen.below(120);
    for (std::uint32_t e = 0; e < entries; ++e) {
      Value key =
          gen.below(2) == 0 ? gen.value(1) : Value(static_cast<std::int32_t>(gen.below(400)));
      v.element(key) = gen.value(1);
    }
    expectSameWriting(v);
    expectSameReading(LiteralWriter::pack(v));
  }
}

}  // namespace
