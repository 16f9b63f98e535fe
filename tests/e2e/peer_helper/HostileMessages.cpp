// The hostile stream. The mutations start from real packed commands because
// random bytes alone almost never get past the "QlmPack:" prefix; the
// player's own reader decides which results would act as commands, since
// what matters is what the player would do with them.
#include "HostileMessages.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "PackedCommand.h"
#include "WireFacts.h"
#include "pack/PackText.h"

namespace {

constexpr std::size_t kLargest = 4096;

const char* const kWords[] = {"execute",        "open",       "play",    "pause",
                              "stop",           "close",      "EXECUTE", "setuniquename",
                              "seteventnotify", "frobnicate", "",        "execute "};
const char* const kKnownWords[] = {"setuniquename", "seteventnotify", "open",  "pause",
                                   "play",          "stop",           "close", "execute"};
const char* const kArguments[] = {
    "C:\\quilm-missing\\x.txt", "true", "", WireFacts::kPlayerUniqueName,
    "\x82\xa0\x82\xa2",         "C:\\"};
const char* const kOtherValues[] = {
    "QlmPack:5Int-1234", "QlmPack:0Ary",
    "QlmPack:0Nul",      "QlmPack:5Tmr1,2,3",
    "QlmPack:3Pnt1,2",   "QlmPack:7Rct1,2,3,4",
    "QlmPack:1Lbl7",     "QlmPack:3LbNabc",
    "QlmPack:0Unk",      "QlmPack:30Itm4Strname1Int00Nul0Nul0Ary1Int0",
};
const char* const kLengths[] = {"0",          "1",          "2",          "9",  "99",
                                "999999999",  "4294967295", "4294967296", "-1", "-2147483648",
                                "2147483647", "",           "007"};

}  // namespace

std::string HostileMessages::randomBytes(std::size_t size) {
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random_() & 0xFF);
  return bytes;
}

std::string HostileMessages::packedSeed() {
  switch (below(4)) {
    case 0:
      return kOtherValues[below(std::size(kOtherValues))];
    case 1: {
      // An array nested as deep as the size allows.
      std::string inner = packedCommand(kWords[below(std::size(kWords))], "x").substr(8);
      for (std::uint32_t depth = below(30); depth > 0; --depth) {
        const std::string body = "1Int0" + inner;
        inner = std::to_string(body.size()) + "Ary" + body;
      }
      return "QlmPack:" + inner;
    }
    default:
      return packedCommand(kWords[below(std::size(kWords))],
                           kArguments[below(std::size(kArguments))]);
  }
}

std::string HostileMessages::mutate(std::string text) {
  for (std::uint32_t rounds = 1 + below(3); rounds > 0 && !text.empty(); --rounds) {
    const std::size_t at = below(static_cast<std::uint32_t>(text.size()));
    switch (below(6)) {
      case 0:  // flip bits
        text[at] = static_cast<char>(text[at] ^ (1u << below(8)));
        break;
      case 1:  // cut
        text.resize(at);
        break;
      case 2: {  // repeat a piece
        const std::size_t length = 1 + below(static_cast<std::uint32_t>(text.size() - at));
        const std::string piece = text.substr(at, length);
        for (std::uint32_t times = 1 + below(40); times > 0 && text.size() < kLargest; --times)
          text.insert(at + length, piece);
        break;
      }
      case 3: {  // change a length field: a run of digits
        std::size_t begin = text.find_first_of("0123456789", at);
        if (begin == std::string::npos) begin = text.find_first_of("0123456789");
        if (begin == std::string::npos) break;
        const std::size_t end = std::min(text.find_first_not_of("0123456789", begin), text.size());
        text.replace(begin, end - begin, kLengths[below(std::size(kLengths))]);
        break;
      }
      case 4:  // splice in another packed text, prefix and all
        text.insert(at, packedSeed());
        break;
      default:  // a NUL inside
        text[at] = '\0';
        break;
    }
  }
  return text;
}

HostileMessage HostileMessages::draw() {
  // Half the messages are of the kinds the player reads as texts, so that
  // most of them reach its reader rather than the kind test.
  const ULONG_PTR kind = below(2) == 0 ? 3 + below(2) : below(11);
  std::string bytes;
  switch (below(4)) {
    case 0: {
      static const std::size_t kEdges[] = {0, 1, 126, 127, 128, 129, 4095, 4096};
      const std::uint32_t pick = below(4);
      const std::size_t size = pick == 0   ? kEdges[below(std::size(kEdges))]
                               : pick == 1 ? below(static_cast<std::uint32_t>(kLargest) + 1)
                                           : below(129);
      bytes = randomBytes(size);
      break;
    }
    default:
      bytes = mutate(packedSeed());
      break;
  }
  if (bytes.size() > kLargest) bytes.resize(kLargest);
  // With or without the NUL that well-behaved senders add.
  if (below(2) == 0 && bytes.size() < kLargest) bytes += '\0';
  return {kind, std::move(bytes)};
}

HostileMessage HostileMessages::next() {
  for (;;) {
    HostileMessage message = draw();
    if (!actsAsCommand(message)) return message;
  }
}

bool actsAsCommand(const HostileMessage& message) {
  if (message.kind != 3 && message.kind != 4) return false;
  if (message.bytes.size() > 128) return false;
  Value text{std::string_view(message.bytes)};
  Value msg = PackText::unpack(text);
  Value command(msg.element(Value(0)));
  Value argument(msg.element(Value(1)));
  if (command.type != ValueType::Str || argument.type != ValueType::Str) return false;
  // Words compare up to their first NUL, after lower-casing; every command
  // word is plain ASCII, so ASCII lower-casing decides it exactly.
  std::string word = command.toText().c_str();
  std::transform(word.begin(), word.end(), word.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* known : kKnownWords)
    if (word == known) return true;
  return false;
}
