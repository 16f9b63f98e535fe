// quilmctl's exit codes, which scripts rely on, and kExitCodesText, their
// table in the help (the README shows the same). Every action ends with one
// of these.
#pragma once

inline constexpr int kExitSuccess = 0;  // the success event (close, send: taken; listen: ended)
inline constexpr int kExitFailureEvent = 1;  // a "MediaCant..." or "ExecueError..." event
inline constexpr int kExitNoOutcome = 2;     // no player, it refused, nothing in time, bad usage
inline constexpr int kExitNoFile = 3;        // the file to open does not exist: nothing was sent
inline constexpr int kExitNotPacked = 4;     // decode: the text is not packed
inline constexpr int kExitElevated = 5;      // the player runs elevated: Windows drops our sends
inline constexpr int kExitStopped = 130;     // Ctrl-C or the console's close, as shells count it

inline constexpr char kExitCodesText[] =
    "Exit codes:\n"
    "  0    the success event (close, send: the player took it; listen: it ended)\n"
    "  1    a failure event (MediaCant..., ExecueError...)\n"
    "  2    the player is not running or refused (busy), no answer in time, bad usage\n"
    "  3    the file to open does not exist (nothing was sent)\n"
    "  4    decode: the text is not packed\n"
    "  5    the player runs elevated: Windows drops what quilmctl sends it\n"
    "  130  stopped by Ctrl-C or the console's close\n";
