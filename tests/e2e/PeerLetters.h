// What a test peer received, as one letter per event (see EventLetters.h).
#pragma once

#include <string>

#include "EventLetters.h"
#include "TestPeer.h"

inline std::string lettersOf(const TestPeer& peer) {
  std::string letters;
  for (const std::string& text : peer.messages()) letters += eventLetter(text);
  return letters;
}
