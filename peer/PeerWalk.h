// The delivery walk: a text to every peer window of the given unique names.
// Every window asked passes the class, top-level and not-our-own tests
// right before it is asked; class verdicts kept between walks are at most
// 2 s old. Part of PeerLink's face (included by PeerLink.h).
#pragma once

#include <string>
#include <vector>

namespace PeerLink {

// Sends text once to every other top-level peer window whose unique name
// is any of names (one name query per window); the window that took the
// last text is asked first.
void SendToUniqueNames(const std::string& text, const std::vector<std::string>& names);

}  // namespace PeerLink
