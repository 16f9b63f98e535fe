// Packing and unpacking the messages the player really exchanges (the
// "seteventnotify" command, the "MediaSucceedPlay" event, a 127-byte "open"
// command) and large texts (a Str of 1 KiB and 1 MiB, arrays of 16, 256 and
// 4,096 entries), each also dumped and parsed as JSON by nlohmann::json.
// Every row counts its heap allocations per operation ("allocs", through
// the counting operator new below). "lookup" fills the arrays with
// element() alone, and "unpack/one_key" reads texts of as many pairs under
// a single key, which shows the reader's own work per pair. After the rows
// come the two goal lines: the command packed and unpacked against JSON's
// dump and parse, and the per-pair cost of reading 4,096 keys against 16.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "pack/PackText.h"

// Every heap allocation of the process; the benchmarks run on one thread.
static std::size_t allocations = 0;

void* operator new(std::size_t size) {
  ++allocations;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
// gcc 12 takes the free() of this inlined delete for a mismatch with the
// new it pairs with (-Wmismatched-new-delete): false, as that new is malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
#pragma GCC diagnostic pop

namespace {

using Json = nlohmann::json;

// Allocations per iteration of the timing loop that ran since start.
class AllocationCount {
 public:
  AllocationCount() : start_(allocations) {}
  void report(benchmark::State& state) const {
    state.counters["allocs"] =
        static_cast<double>(allocations - start_) / static_cast<double>(state.iterations());
  }

 private:
  std::size_t start_;
};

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
  const AllocationCount allocs;
  for (auto _ : state) {
    std::string text = PackText::pack(v);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  allocs.report(state);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["bytes"] = static_cast<double>(bytes);
}

void unpack(benchmark::State& state, const Message& m) {
  Value v = m.value();
  const Value text{std::string_view(PackText::pack(v))};
  const AllocationCount allocs;
  for (auto _ : state) {
    Value back = PackText::unpack(text);
    benchmark::DoNotOptimize(back);
  }
  allocs.report(state);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.str()->size()));
  state.counters["bytes"] = static_cast<double>(text.str()->size());
}

void jsonDump(benchmark::State& state, const Message& m) {
  const Json j = m.json();
  std::size_t bytes = 0;
  const AllocationCount allocs;
  for (auto _ : state) {
    std::string text = j.dump();
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  allocs.report(state);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["bytes"] = static_cast<double>(bytes);
}

void jsonParse(benchmark::State& state, const Message& m) {
  const std::string text = m.json().dump();
  const AllocationCount allocs;
  for (auto _ : state) {
    Json back = Json::parse(text);
    benchmark::DoNotOptimize(back);
  }
  allocs.report(state);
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
  const AllocationCount allocs;
  for (auto _ : state) {
    Value back = PackText::unpack(text);
    benchmark::DoNotOptimize(back);
  }
  allocs.report(state);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.str()->size()));
  state.counters["bytes"] = static_cast<double>(text.str()->size());
}

// The arrays' key lookups alone: what filling them through element() costs.
void lookup(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const AllocationCount allocs;
  for (auto _ : state) {
    Value v = entries(count);
    benchmark::DoNotOptimize(v);
  }
  allocs.report(state);
}

// The console table as usual, and the CPU time per iteration of every row
// kept for the goal lines (the median when runs are repeated).
class GoalReporter : public benchmark::ConsoleReporter {
 public:
  // Columns for the counters, no colours: scripts/bench filters the rows.
  GoalReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Iteration || median)
        nanoseconds_[run.run_name.str()] = run.GetAdjustedCPUTime();
    }
  }

  // The time of a row in ns, or a negative number when it did not run.
  double ns(const std::string& name) const {
    const auto found = nanoseconds_.find(name);
    return found == nanoseconds_.end() ? -1.0 : found->second;
  }

 private:
  std::map<std::string, double> nanoseconds_;
};

// The two goals, each with its figure, its baseline and their ratio.
void printGoals(const GoalReporter& r) {
  const double pack = r.ns("pack/command"), unpack = r.ns("unpack/command");
  const double dump = r.ns("json_dump/command"), parse = r.ns("json_parse/command");
  if (pack > 0 && unpack > 0 && dump > 0 && parse > 0) {
    std::printf(
        "goal command: pack + unpack %.0f ns, json dump + parse %.0f ns: %.2f times as fast "
        "(goal >= 2)\n",
        pack + unpack, dump + parse, (dump + parse) / (pack + unpack));
  }
  const double large = r.ns("unpack/array_4096"), small = r.ns("unpack/array_16");
  if (large > 0 && small > 0) {
    std::printf(
        "goal keys: unpack %.1f ns a pair with 4,096 keys, %.1f ns a pair with 16: %.2f times "
        "the cost (goal <= 2)\n",
        large / 4096, small / 16, (large / 4096) / (small / 16));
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
  GoalReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printGoals(reporter);
  benchmark::Shutdown();
  return 0;
}
