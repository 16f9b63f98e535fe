// The actions that send the player no command: `peers` lists every window
// of the shared class with its two names, `decode` shows what a packed text
// holds, `encode` prints the packed text of a command (refusing, with the
// limit's numbers, one that no player would take), `events` lists the
// event names.
#pragma once

#include "CtlOptions.h"

int ListPeers(const CtlOptions& options);
int Decode(const CtlOptions& options);
int Encode(const CtlOptions& options);
int ListEvents(const CtlOptions& options);
// "QlmPack:", a length, and nothing after the value it counts.
bool IsPackedText(const std::string& text);
