// DesktopName: the name of this thread's desktop. Peers see only the
// windows of their own desktop, so what belongs to one desktop's player
// (the player's instance mutex, quilmctl's turn and listener-name locks)
// is named after it.
#pragma once

#include <string>

namespace PeerProtocol {

// "" when the name cannot be read. A desktop name holds no backslash, so a
// name built from it cannot leave its Local\ scope.
std::string DesktopName();

}  // namespace PeerProtocol
