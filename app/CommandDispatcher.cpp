// Command dispatcher, first cut: commands are received but not acted on.
#include "app/PlayerApp.h"

int OnPeerCommand(Value&, Value&) { return 0; }
void OnMediaStatus(int) {}
void PlayerApp::ExecuteFile(const std::string&) {}
