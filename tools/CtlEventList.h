// Every event name the player sends, each with one line on when it comes:
// for `quilmctl --help` and `quilmctl events`.
#pragma once

#include <span>
#include <string>

struct CtlEventHelp {
  const char* name;
  const char* when;
};

// In the order of EventName::kAll.
std::span<const CtlEventHelp> CtlEventList();
// The list as the help shows it: a heading, then "  NAME  when" a line.
std::string CtlEventListText();
