// The command dispatcher in this process, with the player's own window and
// a test peer beside it: command words, settings, the shell-result table
// through the shell seam, and the media events' notification switch.
#include <gtest/gtest.h>

#include "PackedCommand.h"
#include "PlayerHere.h"

#include "TestPeer.h"
#include "app/CommandDispatcher.h"
#include "app/EventListeners.h"
#include "app/MediaController.h"
#include "app/PlayerApp.h"
#include "peer/PeerLink.h"
#include "value/Value.h"

namespace {

// fakeShell is a plain function pointer with no context argument, so the result to return and the
// file it was given pass through these two variables.
int shellResult = 0;
std::string shellFile;
HINSTANCE WINAPI fakeShell(HWND, LPCSTR operation, LPCSTR file, LPCSTR, LPCSTR, INT show) {
  EXPECT_STREQ(operation, "open");
  EXPECT_EQ(show, SW_SHOWNORMAL);
  shellFile = file;
  // Windows reports the outcome of a shell call as a number in the shape of an HINSTANCE, where
  // values above 32 mean success.
  return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(shellResult));
}

// The player is started once for the whole suite and keeps its state from test to test. SetUp
// therefore names the target again and turns notification off before each test.
class Dispatcher : public ::testing::Test {
 protected:
  // Passing fakeShell keeps the execute commands from starting real programs.
  static void SetUpTestSuite() { startPlayerHere(fakeShell); }
  void SetUp() override {
    command("setuniquename", "dispatch_peer");
    command("seteventnotify", "false");
    // Drops whatever the two commands above may have sent, so that a test counts its own messages
    // alone.
    peer.clear();
  }
  static void command(const Value& word, const Value& argument) {
    // OnPeerCommand is given copies, so the constant table rows stay as written.
    Value w(word), a(argument);
    OnPeerCommand(w, a);
  }
  static void command(const char* word, const char* argument) {
    command(Value(std::string_view(word)), Value(std::string_view(argument)));
  }
  // As a member it is built before SetUp runs, so its window is there when the player is told its
  // name.
  TestPeer peer{"dispatch_peer"};
};

}  // namespace

TEST_F(Dispatcher, ShellResultsBecomeEvents) {
  struct Case {
    int result;
    const char* event;  // null: an empty Array, the event of no name
  };
  const Case cases[] = {
      {42, "ExecueSucceed"},
      {33, "ExecueSucceed"},
      {0, "ExecueErrorOSOutOfMemory"},
      {2, "ExecueErrorFileNotFound"},
      {3, "ExecueErrorPathNotFound"},
      {5, "ExecueErrorAccessDenied"},
      {8, "ExecueErrorNotEnoughMemory"},
      {11, "ExecueErrorBadFormat"},
      {26, "ExecueErrorSharingViolation"},
      {27, "ExecueErrorAssociationIncomplete"},
      {28, "ExecueErrorDDETimeOut"},
      {29, "ExecueErrorDDEFail"},
      {30, "ExecueErrorDDEBusy"},
      {31, "ExecueErrorNoAssociation"},
      {32, "ExecueErrorDllNotFound"},
      {1, nullptr},
      {4, nullptr},
      {12, nullptr},
      {25, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    peer.clear();
    shellResult = c.result;
    command("execute", "C:\\some file.txt");
    EXPECT_EQ(shellFile, "C:\\some file.txt");
    const std::string text = c.event ? packedEvent(c.event) : packedText(packedArray(""));
    EXPECT_EQ(peer.messages(), std::vector<std::string>{text});
  }
}

TEST_F(Dispatcher, ExecuteReportsEvenWithNotificationOff) {
  shellResult = 2;
  command("EXECUTE", "missing.txt");
  EXPECT_EQ(peer.messages(),
            std::vector<std::string>{packedEvent("ExecueErrorFileNotFound")});
}

// The word true in any mixture of letter case turns the switch on, and everything else turns it
// off. That includes 1, yes and true with a trailing space, so arguments are not trimmed.
TEST_F(Dispatcher, NotificationSwitch) {
  struct Case {
    const char* argument;
    int enabled;
  };
  const Case cases[] = {{"true", 1}, {"TRUE", 1}, {"True", 1},  {"tRuE", 1}, {"false", 0},
                        {"1", 0},    {"", 0},     {"true ", 0}, {"yes", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    command("seteventnotify", c.argument);
    EXPECT_EQ(thePlayerApp.notifyEnabled, c.enabled);
  }
}

TEST_F(Dispatcher, MediaEventsFollowTheSwitch) {
  struct Case {
    int code;  // the status code's number, as fixed for the peers
    const char* name;
  };
  const Case cases[] = {
      {0, "MediaCantPlay"},     {1, "MediaCantStop"},      {2, "MediaCantPause"},
      {3, "MediaCantOpenFile"}, {4, "MediaComplete"},      {5, "MediaAbort"},
      {6, "MediaSucceedOpen"},  {7, "MediaSucceedPlay"},   {8, "MediaSucceedPause"},
      {9, "MediaSucceedStop"},  {10, "MediaUnknownEvent"}, {-1, "MediaUnknownEvent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const auto status = static_cast<MediaStatus>(c.code);
    command("seteventnotify", "false");
    peer.clear();
    OnMediaStatus(status);
    EXPECT_TRUE(peer.messages().empty());
    command("seteventnotify", "true");
    OnMediaStatus(status);
    ASSERT_EQ(peer.messages().size(), 1u);
    EXPECT_EQ(peer.messages()[0], packedEvent(c.name));
  }
}

// Two peers have names that differ in letter case alone. The command word is matched without
// regard to case, but the name must be kept exactly, so the event reaches the new peer and not the
// fixture's.
TEST_F(Dispatcher, UniqueNameKeepsItsCase) {
  TestPeer upper("Dispatch_Peer");
  command("SetUniqueName", "Dispatch_Peer");
  EXPECT_EQ(thePlayerApp.targetUniqueName, "Dispatch_Peer");
  shellResult = 42;
  command("execute", "x");
  EXPECT_EQ(upper.messages().size(), 1u);
  EXPECT_TRUE(peer.messages().empty());
}

TEST_F(Dispatcher, MalformedCommandsDoNothing) {
  struct Case {
    const char* name;
    Value word;
    Value argument;
  };
  Value nul;
  const Case cases[] = {
      {"Nul argument", Value(std::string_view("execute")), nul},
      {"Int argument", Value(std::string_view("execute")), Value(5)},
      {"Int word", Value(7), Value(std::string_view("x"))},
      {"Nul word", nul, Value(std::string_view("x"))},
      {"trailing space", Value(std::string_view("execute ")), Value(std::string_view("x"))},
      {"unknown word", Value(std::string_view("explode")), Value(std::string_view("x"))},
  };
  // With a successful result waiting, a command that did get through would send an event and fill
  // shellFile. Finding both empty shows that nothing ran.
  shellResult = 42;
  shellFile.clear();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    command(c.word, c.argument);
    EXPECT_TRUE(peer.messages().empty());
    EXPECT_TRUE(shellFile.empty());
  }
  // Only a message of two strings is remembered, known word or not.
  command("Explode", "Later");
  // The word is remembered in lower case and the argument exactly as it came, even though explode
  // is no known command.
  EXPECT_EQ(thePlayerApp.commandWord, "explode");
  EXPECT_EQ(thePlayerApp.argumentText, "Later");
}

// An empty string is a valid argument, unlike the Nul in the test above, which makes the message
// count as malformed.
TEST_F(Dispatcher, EmptyArgumentIsAStringAndActs) {
  shellResult = 42;
  command("execute", "");
  EXPECT_EQ(peer.messages().size(), 1u);
}

// Listeners get every event beside the target, each window once, and leave
// the target's own events as they were.
TEST_F(Dispatcher, ListenersGetEveryEventBesideTheTarget) {
  TestPeer first("listener_one"), second("listener_two");
  command("addeventlistener", "listener_one");
  command("addeventlistener", "listener_two");
  command("addeventlistener", "dispatch_peer");  // also the target: still one event
  const std::string play = packedEvent("MediaSucceedPlay");
  struct Case {
    const char* notify;
    std::vector<std::string> target;
  };
  const Case cases[] = {{"true", {play}}, {"false", {play}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notify);
    command("seteventnotify", c.notify);
    peer.clear(), first.clear(), second.clear();
    OnMediaStatus(MediaStatus::PlaySucceeded);
    EXPECT_EQ(first.messages(), std::vector<std::string>{play});
    EXPECT_EQ(second.messages(), std::vector<std::string>{play});
    EXPECT_EQ(peer.messages(), c.target);  // a listener as well, so notify does not matter
  }
  command("removeeventlistener", "dispatch_peer");
  command("removeeventlistener", "listener_two");
  command("removeeventlistener", "no_such_listener");
  peer.clear(), first.clear(), second.clear();
  OnMediaStatus(MediaStatus::PlaySucceeded);  // notification is off
  EXPECT_EQ(first.messages(), std::vector<std::string>{play});
  EXPECT_TRUE(second.messages().empty());
  EXPECT_TRUE(peer.messages().empty());
  shellResult = 2;
  command("execute", "missing.txt");
  const std::vector<std::string> missing{packedEvent("ExecueErrorFileNotFound")};
  EXPECT_EQ(first.messages().back(), missing[0]);
  EXPECT_EQ(peer.messages(), missing);
  command("removeeventlistener", "listener_one");
  EXPECT_TRUE(thePlayerApp.listeners.empty());
}

// Works on a set of its own, without the player or any window. Adding a name again moves it to the
// end, which makes it the last to be pushed out when the sixteen places are full.
TEST(EventListenersSet, IsBoundedOrderedAndCaseSensitive) {
  struct Case {
    const char* name;
    std::vector<std::string> added;
    std::vector<std::string> removed;
    std::vector<std::string> expected;
  };
  std::vector<std::string> seventeen, lastSixteen;
  // Appended, not "l" + a temporary: gcc 12 warns falsely (-Wrestrict) on that.
  for (int i = 0; i < 17; ++i) seventeen.push_back(std::string("l").append(std::to_string(i)));
  // With l0 to l16 added in turn, l0 is the oldest and gives way, leaving l1 to l16 in order.
  lastSixteen.assign(seventeen.begin() + 1, seventeen.end());
  const Case cases[] = {
      {"kept in order", {"a", "b"}, {}, {"a", "b"}},
      {"added twice, kept once as the newest", {"a", "b", "a"}, {}, {"b", "a"}},
      {"letter case counts", {"a", "A"}, {"A"}, {"a"}},
      {"an empty name takes no slot", {"", "a"}, {""}, {"a"}},
      {"removing an unknown name changes nothing", {"a"}, {"b"}, {"a"}},
      {"the seventeenth pushes out the oldest", seventeen, {}, lastSixteen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventListeners set;
    // All names are added before any is removed, so a row describes two stages and not a mixed
    // sequence.
    for (const std::string& name : c.added) set.add(name);
    for (const std::string& name : c.removed) set.remove(name);
    EXPECT_EQ(set.names(), c.expected);
  }
}
