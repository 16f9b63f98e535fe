// Packing and unpacking the messages the player really exchanges (the
// "seteventnotify" command, the "MediaSucceedPlay" event, a 127-byte "open"
// command) and large texts (a Str of 1 KiB and 1 MiB, arrays of 16, 256 and
// 4,096 entries), each also dumped and parsed as JSON by nlohmann::json.
// Reading an array is dominated by the key scan of getOrInsert, the one
// part allowed to grow faster than linearly: "lookup" fills the same arrays
// with element() alone, and "unpack/one_key" reads texts of as many pairs
// under a single key (each lookup hits the last entry at once), which shows
// the reader's own work per pair.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "pack/PackText.h"

namespace {

using Json = nlohmann::json;

// 90 bytes, so that the packed "open" command is 127 bytes, just under the
// transport's 128-byte limit.
const std::string openPath =
    "C:\\Users\\kesto\\Music\\Quilm\\Playlists\\Evening\\2024-11-3 live session\\track-7 "
    "(remaster).wav";

struct Message {
  std::string name;
  std::function<Value()> value;  // as the player builds it
  std::function<Json()> json;    // the same message as a JSON array
};

std::string entryText(int i) { return "entry " + std::to_string(i); }

Value entries(int count) {
  Value v;
  for (int i = 0; i < count; ++i) v.element(Value(i)).setString(entryText(i));
  return v;
}

Json jsonEntries(int count) {
  Json j = Json::array();
  for (int i = 0; i < count; ++i) j.push_back(entryText(i));
  return j;
}

Value pair(std::string_view command, std::string_view argument) {
  Value v;
  v.element(Value(0)).setString(command);
  if (!argument.empty())
    v.element(Value(1)).setString(argument);
  else
    v.element(Value(1));  // Nul: a dead entry, not written
  return v;
}

std::vector<Message> messages() {
  std::vector<Message> list = {
      {"command", [] { return pair("seteventnotify", "true"); },
       [] {
         return Json{"seteventnotify", "true"};
       }},
      {"event", [] { return pair("MediaSucceedPlay", ""); },
       [] { return Json{"MediaSucceedPlay"}; }},
      {"open", [] { return pair("open", openPath); },
       [] {
         return Json{"open", openPath};
       }},
      {"str_1KiB", [] { return Value(std::string(1024, 'q')); },
       [] { return Json(std::string(1024, 'q')); }},
      {"str_1MiB", [] { return Value(std::string(1 << 20, 'q')); },
       [] { return Json(std::string(1 << 20, 'q')); }},
  };
  for (int count : {16, 256, 4096}) {
    list.push_back({"array_" + std::to_string(count), [count] { return entries(count); },
                    [count] { return jsonEntries(count); }});
  }
  return list;
}

void pack(benchmark::State& state, const Message& m) {
  Value v = m.value();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = PackText::pack(v);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["bytes"] = static_cast<double>(bytes);
}

void unpack(benchmark::State& state, const Message& m) {
  Value v = m.value();
  const Value text{std::string_view(PackText::pack(v))};
  for (auto _ : state) {
    Value back = PackText::unpack(text);
    benchmark::DoNotOptimize(back);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.str()->size()));
  state.counters["bytes"] = static_cast<double>(text.str()->size());
}

void jsonDump(benchmark::State& state, const Message& m) {
  const Json j = m.json();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = j.dump();
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["bytes"] = static_cast<double>(bytes);
}

void jsonParse(benchmark::State& state, const Message& m) {
  const std::string text = m.json().dump();
  for (auto _ : state) {
    Json back = Json::parse(text);
    benchmark::DoNotOptimize(back);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
}

// count pairs Int 0 -> Str "entry i": read, they fall together into one entry.
std::string oneKeyText(int count) {
  std::string body;
  for (int i = 0; i < count; ++i) {
    const std::string value = entryText(i);
    body += "1Int0" + std::to_string(value.size()) + "Str" + value;
  }
  return std::string(PackText::prefix) + std::to_string(body.size()) + "Ary" + body;
}

void unpackOneKey(benchmark::State& state) {
  const Value text{std::string_view(oneKeyText(static_cast<int>(state.range(0))))};
  for (auto _ : state) {
    Value back = PackText::unpack(text);
    benchmark::DoNotOptimize(back);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.str()->size()));
  state.counters["bytes"] = static_cast<double>(text.str()->size());
}

// The arrays' key lookups alone: what filling them through element() costs.
void lookup(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Value v = entries(count);
    benchmark::DoNotOptimize(v);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Value open = pair("open", openPath);
  if (PackText::pack(open).size() != 127) {
    std::fprintf(stderr, "the open command packs to %zu bytes, not 127\n",
                 PackText::pack(open).size());
    return 1;
  }
  static const std::vector<Message> list = messages();
  for (const Message& m : list) {
    benchmark::RegisterBenchmark(("pack/" + m.name).c_str(), pack, std::cref(m));
    benchmark::RegisterBenchmark(("unpack/" + m.name).c_str(), unpack, std::cref(m));
    benchmark::RegisterBenchmark(("json_dump/" + m.name).c_str(), jsonDump, std::cref(m));
    benchmark::RegisterBenchmark(("json_parse/" + m.name).c_str(), jsonParse, std::cref(m));
  }
  benchmark::RegisterBenchmark("lookup/array", lookup)->Arg(16)->Arg(256)->Arg(4096);
  benchmark::RegisterBenchmark("unpack/one_key", unpackOneKey)->Arg(16)->Arg(256)->Arg(4096);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
