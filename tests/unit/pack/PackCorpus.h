// The seed corpus of the pack fuzz targets (tests/fuzz/corpus/pack),
// compiled into the tests at configure time, so that every platform's test
// run reads the same inputs without opening a file.
#pragma once

#include <cstddef>
#include <string_view>

struct CorpusFile {
  const char* name;
  std::string_view bytes;
};

extern const CorpusFile packCorpus[];
extern const std::size_t packCorpusSize;
