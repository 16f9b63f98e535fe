// One letter per event the hardening tests expect, so that a run of
// thousands of events compares as one short string: nothing lost, nothing
// doubled, nothing out of order. Shared by the tests and their peer helper.
#pragma once

#include <string>

#include "PackedCommand.h"
#include "TestPeer.h"

// The event that answers each kind of well-formed command the tests send.
inline constexpr char kFileNotFound = 'F';   // "execute" of a missing file
inline constexpr char kNoAssociation = 'N';  // "execute" of a file of no known type
inline constexpr char kSucceeded = 'S';      // "execute" of a program: the closing sentinel
inline constexpr char kCantOpen = 'M';       // "open" of a file that is not media
inline constexpr char kOpened = 'O';         // "open" of a sound file
inline constexpr char kPlaying = 'P';        // "play", or the menu's "Play", of opened media
inline constexpr char kStopped = 'T';        // "stop", or the menu's "Stop", of playing media
inline constexpr char kOtherEvent = '?';

// The letter of a received kind 3 text (its terminating NUL already taken off).
inline char eventLetter(const std::string& text) {
  static const struct {
    const char* name;
    char letter;
  } kEvents[] = {
      {"ExecueErrorFileNotFound", kFileNotFound},
      {"ExecueErrorNoAssociation", kNoAssociation},
      {"ExecueSucceed", kSucceeded},
      {"MediaCantOpenFile", kCantOpen},
      {"MediaSucceedOpen", kOpened},
      {"MediaSucceedPlay", kPlaying},
      {"MediaSucceedStop", kStopped},
  };
  for (const auto& event : kEvents)
    if (text == packedEvent(event.name)) return event.letter;
  return kOtherEvent;
}

// What a test peer received, as one letter per event.
inline std::string lettersOf(const TestPeer& peer) {
  std::string letters;
  for (const std::string& text : peer.messages()) letters += eventLetter(text);
  return letters;
}
