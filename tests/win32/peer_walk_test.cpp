// PeerLink's name query and delivery walk against peer windows of another
// thread in this process (and one of another process), so that the answers
// reach the query from another thread as a peer process's do: whose answer
// a name text is, a late answer after a query gave up, the order of
// delivery when the last receiver is asked first, the tests each window
// passes before it is asked, windows that come and go between walks, and
// the looks at the queue that keep a slow walk from counting as hung.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "HelperProcess.h"
#include "PlayerEndWindow.h"
#include "PumpUntil.h"
#include "TestPeer.h"
#include "TestWindow.h"
#include "WireFacts.h"
#include "peer/BoundedSend.h"
#include "peer/PeerState.h"
#include "peer/PeerLink.h"
#include "peer/PeerProtocol.h"

namespace {

constexpr char kTarget[] = "walk_rx";
constexpr char kOther[] = "walk_other";

// Sent to our end by a peer that, before it answers our query, has us ask
// the window in wParam as well: a query nested in the first, as a menu
// command or a served text runs one. The nested answer goes to nestedAnswer.
constexpr UINT kAskNested = WM_APP + 1;
std::string nestedAnswer;
LRESULT CALLBACK ownProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kAskNested) return playerEndProc(window, message, wParam, lParam);
  nestedAnswer = "unset";
  return PeerLink::QueryName(reinterpret_cast<HWND>(wParam), 2, nestedAnswer) ? 1 : 0;
}

// A window of another process: e2e_peer.exe, listening until released.
class ForeignPeer {
 public:
  ForeignPeer() { helper_.start("listen walk_foreign " + release_.name()); }
  ~ForeignPeer() {
    release_.set();
    helper_.finish(10000);  // one that did not end is ended with its HelperProcess
  }
  HWND window() const { return helper_.window(); }

 private:
  NamedEvent release_{"walk-foreign"};
  HelperProcess helper_;
};

// A window of another class than the peers' that counts the name queries it gets.
int otherClassQueries = 0;
LRESULT CALLBACK countQueries(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == PeerProtocol::MSG_NAME_QUERY) ++otherClassQueries;
  return DefWindowProcA(window, message, wParam, lParam);
}

// A unique-name text to the asker, naming from as its sender.
void sendName(HWND asker, HWND from, const std::string& name) {
  COPYDATASTRUCT data{2, static_cast<DWORD>(name.size() + 1), const_cast<char*>(name.c_str())};
  SendMessageTimeoutA(asker, WM_COPYDATA, reinterpret_cast<WPARAM>(from),
                      reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, 5000, nullptr);
}

// Peer windows (TestPeers of a class that begins with the shared name) on
// a thread of their own. Asked its name, a window runs its script; by
// default it answers its name as a well-behaved peer does. Received texts
// are logged as window numbers in arrival order.
class PeerThread {
 public:
  using Script = std::function<LRESULT(HWND self, HWND asker)>;

  explicit PeerThread(int count) {
    thread_ = std::thread([this, count] {
      for (int i = 0; i < count; ++i) {
        auto& peer = peers_.emplace_back(std::make_unique<TestPeer>(
            kOther, "walk peer",
            TestPeerOptions{.windowClass = "Vek_Quilm_001_walk", .answerTimeoutMs = 5000}));
        peer->onText = [this, i](const ReceivedText&) {
          std::lock_guard<std::mutex> lock(mutex_);
          arrivals_ += static_cast<char>('0' + i);
        };
      }
      ready_ = true;
      pumpUntil([this] { return done_.load(); }, 600000);
      peers_.clear();
    });
    pumpUntil([this] { return ready_.load(); }, 10000);
  }
  ~PeerThread() {
    done_ = true;
    thread_.join();
  }
  HWND window(int i) const { return peers_[i]->window(); }
  // Set while the window is not being asked.
  void setName(int i, const std::string& name) { peers_[i]->setUniqueName(name); }
  void setScript(int i, Script script) {
    TestPeer& peer = *peers_[i];
    peer.script = [&peer, script](HWND asker, LPARAM which) {
      return which == WireFacts::kQueryUniqueName ? script(peer.window(), asker) : LRESULT{0};
    };
  }
  int queries(int i) const { return peers_[i]->queriesSeen; }
  std::string arrivals() {
    std::lock_guard<std::mutex> lock(mutex_);
    return arrivals_;
  }
  void clearArrivals() {
    std::lock_guard<std::mutex> lock(mutex_);
    arrivals_.clear();
  }

 private:
  std::vector<std::unique_ptr<TestPeer>> peers_;
  std::thread thread_;
  std::atomic<bool> ready_{false};
  std::atomic<bool> done_{false};
  std::mutex mutex_;
  std::string arrivals_;
};

class PeerWalkTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    own = makeWindow(WireFacts::kPeerClass, ownProc);
    PeerLink::Register(own, WireFacts::kPlayerTitle, WireFacts::kPlayerUniqueName, nullptr);
  }
  static inline HWND own = nullptr;
};

}  // namespace

// Whose answer a name text is: the wParam that names its sender, for a
// query to peer window A alone, with a query nested in it (A has us ask
// A again, or B of A's process, before it answers), or after a query to a
// window S of another thread that let its query run out its bound and
// speaks late, while we ask A. Texts are sent while the innermost query
// waits, then by A once the nested query returned.
TEST_F(PeerWalkTest, WhoseAnswerANameTextIs) {
  // Queried: the innermost query's window; Outer: A; Sibling: a window of
  // A's process that no query asks; Foreign: a window of another process.
  // OtherThread: a window of A's process on another thread than A's.
  // ThirdParty: no window (wParam 0), from a thread of its own; Late: S.
  enum From { Queried, Outer, None, Dead, Own, Sibling, OtherThread, Foreign, ThirdParty, Late };
  enum Nest { Alone, AgainA, ThenB, AfterSilent };
  struct Text {
    From from;
    const char* name;
  };
  struct Case {
    const char* name;
    Nest nest;
    std::vector<Text> before;  // sent to us while no query waits
    std::vector<Text> during;  // while the innermost query waits
    std::vector<Text> after;   // by A, once the nested query returned;
                               // AfterSilent: by S, late, before A's texts
    const char* outer;         // A's answer
    const char* nested;        // the nested query's answer
  };
  // clang-format off
  const Case cases[] = {
      {"wParam the queried window",              Alone, {}, {{Queried, "a"}}, {}, "a", ""},
      {"wParam 0",                               Alone, {}, {{None, "a"}},    {}, "a", ""},
      {"wParam a dead handle",                   Alone, {}, {{Dead, "a"}},    {}, "a", ""},
      {"wParam our own window, handed back",     Alone, {}, {{Own, "a"}},     {}, "a", ""},
      {"wParam a window of the queried process", Alone, {}, {{Sibling, "a"}}, {}, "a", ""},
      {"wParam a window of another of its threads", Alone, {}, {{OtherThread, "a"}}, {}, "a", ""},
      {"wParam a window of another process",     Alone, {}, {{Foreign, "a"}}, {}, "a", ""},
      {"refused, then the answer",               Alone, {}, {{Foreign, "x"}, {Queried, "a"}}, {}, "a", ""},
      {"a sibling's text, then the window's own", Alone, {}, {{Sibling, "s"}, {Queried, "a"}}, {}, "a", ""},
      {"wParam 0, then the window's own",        Alone, {}, {{None, "x"}, {Queried, "a"}}, {}, "a", ""},
      {"the window's own, then a sibling's",     Alone, {}, {{Queried, "a"}, {Sibling, "s"}}, {}, "a", ""},
      {"a third party's wParam 0, then the window's own", Alone, {},
       {{ThirdParty, "x"}, {Queried, "a"}}, {}, "a", ""},
      {"two of the window's own: the last stands", Alone, {}, {{Queried, "decoy"}, {Queried, "a"}}, {}, "a", ""},
      {"wParam 0, then a sibling's",             Alone, {}, {{None, "x"}, {Sibling, "a"}}, {}, "a", ""},
      {"two of the weakest: the first stands",   Alone, {}, {{None, "a"}, {Foreign, "b"}}, {}, "a", ""},
      {"two siblings' texts: the first stands",  Alone, {}, {{Sibling, "a"}, {OtherThread, "b"}}, {}, "a", ""},
      {"the window's last text stands, no weaker one replaces it", Alone, {},
       {{Queried, "a"}, {None, "b"}, {Queried, "c"}, {Sibling, "d"}, {Own, "e"}}, {}, "c", ""},
      {"a text while no query waits is dropped", Alone, {{Outer, "stale"}}, {}, {}, "", ""},
      {"a late wParam 0 text, then the next window's own", AfterSilent, {},
       {{Queried, "a"}}, {{None, "late"}}, "a", ""},
      {"a late text handing our wParam back, then the next window's own", AfterSilent, {},
       {{Queried, "a"}}, {{Own, "late"}}, "a", ""},
      {"a late text naming its window is no one else's", AfterSilent, {},
       {{None, "a"}}, {{Late, "late"}}, "a", ""},
      {"nested to A: A's text fills both",       AgainA, {}, {{Queried, "a"}}, {},  "a", "a"},
      {"nested to A: A's later text, the outer's", AgainA, {}, {{Queried, "a"}}, {{Queried, "b"}}, "b", "a"},
      {"nested to A: wParam 0 fills the inner",  AgainA, {}, {{None, "in"}},   {{None, "out"}},  "out", "in"},
      {"nested to B: A's text fills the outer",  ThenB,  {}, {{Outer, "out"}, {Queried, "in"}}, {}, "out", "in"},
      {"nested to B: wParam 0 fills the inner",  ThenB,  {}, {{None, "in"}},   {{None, "out"}},  "out", "in"},
      {"nested to B: of A's process, the inner", ThenB,  {}, {{Sibling, "in"}, {Sibling, "out"}}, {}, "out", "in"},
  };
  // clang-format on
  PeerThread peers(3);
  PeerThread silent(1);  // S: pumps inside our query until A is asked
  ForeignPeer foreign;
  ASSERT_NE(foreign.window(), nullptr);
  HWND dead = makeWindow("STATIC", DefWindowProcA);
  DestroyWindow(dead);
  HWND otherThread = makeWindow("STATIC", DefWindowProcA);
  std::atomic<bool> aAsked{false}, lateSent{false};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND a = peers.window(0);
    HWND innermost = c.nest == ThenB ? peers.window(1) : a;
    auto send = [&](HWND asker, const std::vector<Text>& texts) {
      for (const Text& text : texts) {
        const HWND from[] = {
            innermost,       a,           nullptr,          dead,    own,
            peers.window(2), otherThread, foreign.window(), nullptr, silent.window(0)};
        if (text.from == ThirdParty)
          std::thread([&] { sendName(asker, nullptr, text.name); }).join();
        else
          sendName(asker, from[text.from], text.name);
      }
    };
    send(own, c.before);
    if (c.nest == AfterSilent) {
      aAsked = lateSent = false;
      silent.setScript(0, [&](HWND, HWND asker) {
        pumpUntil([&] { return aAsked.load(); }, 30000);
        send(asker, c.after);
        lateSent = true;
        return LRESULT{1};
      });
      std::string ignored;
      EXPECT_FALSE(PeerLink::QueryName(silent.window(0), 2, ignored));
    }
    int depth = 0;
    peers.setScript(0, [&](HWND, HWND asker) {
      if (c.nest == AfterSilent) {
        aAsked = true;
        pumpUntil([&] { return lateSent.load(); }, 30000);
      }
      if (c.nest == Alone || c.nest == AfterSilent || depth > 0) {
        send(asker, c.during);
        return LRESULT{1};
      }
      ++depth;
      SendMessageA(asker, kAskNested, reinterpret_cast<WPARAM>(innermost), 0);
      send(asker, c.after);
      depth = 0;
      return LRESULT{1};
    });
    peers.setScript(1, [&](HWND, HWND asker) {
      send(asker, c.during);
      return LRESULT{1};
    });
    nestedAnswer = "";
    std::string name = "unset";
    EXPECT_TRUE(PeerLink::QueryName(a, 2, name));
    EXPECT_EQ(name, c.outer);
    EXPECT_EQ(nestedAnswer, c.nested);
  }
  DestroyWindow(otherThread);
}

// A peer window that answers after our query gave up (the 5 s send
// timeout) does so while we ask the next window of its thread; the late
// answer, arriving after that window's own, must not replace it.
TEST_F(PeerWalkTest, LateAnswerCountsForNoLaterQuery) {
  struct Case {
    const char* name;
    bool nextNamesItself;  // the next window's answer names it, or no window
  };
  // clang-format off
  const Case cases[] = {
      {"after the next window's own answer",             true},
      {"after the next window's answer naming no window", false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PeerThread peers(2);
    HWND late = peers.window(0);
    std::atomic<bool> nextAsked{false};
    // The late window keeps its thread serving messages while it delays.
    peers.setScript(0, [&](HWND, HWND) {
      pumpUntil([&] { return nextAsked.load(); }, 30000);
      return LRESULT{1};
    });
    peers.setScript(1, [&](HWND self, HWND asker) {
      nextAsked = true;
      sendName(asker, c.nextNamesItself ? self : nullptr, kOther);
      sendName(asker, late, kTarget);
      return LRESULT{1};
    });
    std::string name;
    EXPECT_FALSE(PeerLink::QueryName(late, 2, name));
    ASSERT_TRUE(PeerLink::QueryName(peers.window(1), 2, name));
    EXPECT_EQ(name, kOther);
  }
}

// A window that let a name query run out its bound is asked briefly, it
// and the other windows of its thread, until it answers in time again;
// then its thread has the full bound back. The other window answers after
// a second: too late for the short bound, in time for the full one.
TEST_F(PeerWalkTest, AWindowThatDidNotAnswerIsAskedBriefly) {
  PeerThread peers(2);
  HWND silent = peers.window(0), slow = peers.window(1);
  std::atomic<bool> released{false};
  std::atomic<int> answered{0};
  peers.setScript(0, [&](HWND self, HWND asker) {
    pumpUntil([&] { return released.load(); }, 30000);
    sendName(asker, self, kOther);
    ++answered;
    return LRESULT{1};
  });
  peers.setScript(1, [&](HWND self, HWND asker) {
    Sleep(1000);  // a slow peer, not a wait of the test
    sendName(asker, self, kOther);
    ++answered;
    return LRESULT{1};
  });
  std::string name;
  EXPECT_FALSE(PeerLink::QueryName(silent, 2, name)) << "it ran out the full bound";
  EXPECT_FALSE(PeerLink::QueryName(slow, 2, name)) << "a window of its thread, asked briefly";
  released = true;
  ASSERT_TRUE(pumpUntil([&] { return answered == 2; }, 10000));
  name.clear();
  EXPECT_TRUE(PeerLink::QueryName(silent, 2, name)) << "it answers in time again";
  EXPECT_EQ(name, kOther);
  name.clear();
  EXPECT_TRUE(PeerLink::QueryName(slow, 2, name)) << "its thread has the full bound again";
  EXPECT_EQ(name, kOther);
}

// A query that gave up has kept this thread away from its queue for 5 s,
// which makes it look hung to a peer that sends with SMTO_ABORTIFHUNG (as
// peers answer a name query): such a send right after must still wait for
// us rather than be turned away.
TEST_F(PeerWalkTest, PeersAreNotTurnedAwayAfterAQueryGaveUp) {
  PeerThread peers(1);
  std::atomic<bool> released{false};
  peers.setScript(0, [&](HWND, HWND) {
    pumpUntil([&] { return released.load(); }, 30000);
    return LRESULT{1};
  });
  std::string name;
  EXPECT_FALSE(PeerLink::QueryName(peers.window(0), 2, name));
  released = true;

  HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::atomic<bool> delivered{false};
  std::thread peer([&] {
    DWORD_PTR result = 0;
    delivered = SendMessageTimeoutA(own, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) != 0;
    SetEvent(done);
  });
  // Not serving our queue yet: a send turned away ends now, one that waits
  // for us does not.
  WaitForSingleObject(done, 1000);
  pumpUntil([&] { return WaitForSingleObject(done, 0) == WAIT_OBJECT_0; }, 10000);
  peer.join();
  CloseHandle(done);
  EXPECT_TRUE(delivered);
}

// The window that took the last event is asked first; each matching peer
// still gets every event once, and is asked once per walk.
TEST_F(PeerWalkTest, LastReceiverFirstAndEveryMatchOnce) {
  PeerThread peers(3);
  struct Step {
    const char* name;
    std::function<void()> change;
    const char* arrivals;  // the receiving windows' numbers, in order
  };
  // clang-format off
  const Step steps[] = {
      {"one window of the name",                      [&] { peers.setName(0, kTarget); }, "0"},
      {"a second one: the last receiver comes first", [&] { peers.setName(2, kTarget); }, "02"},
      {"the last receiver renamed",                   [&] { peers.setName(0, kOther); },  "2"},
      {"it takes the name again: now it comes last",  [&] { peers.setName(0, kTarget); }, "20"},
      {"the other named away again",                  [&] { peers.setName(2, kOther); },  "0"},
  };
  // clang-format on
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    peers.clearArrivals();
    const int before[] = {peers.queries(0), peers.queries(1), peers.queries(2)};
    PeerLink::SendToUniqueNames("event", {kTarget});
    EXPECT_EQ(peers.arrivals(), step.arrivals);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(peers.queries(i) - before[i], 1) << "window " << i;
  }
}

// Several names at once: every window of any of them gets the text once,
// and each window is asked once, however often a name is listed.
TEST_F(PeerWalkTest, SeveralNamesEachWindowOnce) {
  PeerThread peers(3);
  peers.setName(0, "walk_a");
  peers.setName(1, "walk_b");
  PeerLink::SendToUniqueNames("event", {"walk_a", "walk_b", "walk_a"});
  std::string arrivals = peers.arrivals();
  std::sort(arrivals.begin(), arrivals.end());
  EXPECT_EQ(arrivals, "01");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(peers.queries(i), 1) << "window " << i;
  PeerLink::SendToUniqueNames("to no name", {});
  EXPECT_EQ(peers.queries(2), 1);
}

// Windows that appear between walks are found; windows gone, of another
// class or not top-level (a message-only window of the shared class) are
// never asked, walk after walk, and the last receiver's going leaves the
// others their events.
TEST_F(PeerWalkTest, WindowsThatComeAndGoBetweenWalks) {
  HWND shortClass = makeWindow("Vek_Quilm_00", countQueries);
  HWND messageOnly = makeWindow("Vek_Quilm_001_message", countQueries, HWND_MESSAGE);
  ASSERT_NE(messageOnly, nullptr);
  auto first = std::make_unique<PeerThread>(1);
  first->setName(0, kTarget);
  PeerLink::SendToUniqueNames("one", {kTarget});
  EXPECT_EQ(first->arrivals(), "0");

  // A new peer and a new window of another class since the last walk.
  PeerThread second(1);
  second.setName(0, kTarget);
  HWND staticWindow = makeWindow("Vek_Quilm_0", countQueries);
  PeerLink::SendToUniqueNames("two", {kTarget});
  EXPECT_EQ(first->arrivals(), "00");
  EXPECT_EQ(second.arrivals(), "0");

  // The last receiver is gone.
  first.reset();
  PeerLink::SendToUniqueNames("three", {kTarget});
  EXPECT_EQ(second.arrivals(), "00");
  PeerLink::SendToUniqueNames("four", {kTarget});
  EXPECT_EQ(second.arrivals(), "000");
  EXPECT_EQ(otherClassQueries, 0);
  DestroyWindow(staticWindow);
  DestroyWindow(shortClass);
  DestroyWindow(messageOnly);
}

// A walk over slow peers looks at our queue before a query once a second
// has passed since the last look, so that Windows never counts us as hung
// (and turns away peers that send with SMTO_ABORTIFHUNG); a quick walk
// needs no look. Wine never counts a thread as hung: the looks are seen
// through the peek seam.
int looks = 0;
BOOL WINAPI countingPeek(LPMSG message, HWND window, UINT first, UINT last, UINT flags) {
  if (flags == PM_NOREMOVE) ++looks;
  return PeekMessageA(message, window, first, last, flags);
}

TEST_F(PeerWalkTest, SlowWalkLooksAtTheQueueEverySecond) {
  struct Case {
    const char* name;
    DWORD answerAfterMs;  // each of the three peers
    bool looks;
  };
  // clang-format off
  const Case cases[] = {
      {"quick peers",                     0,   false},
      {"peers that answer after 700 ms",  700, true},
  };
  // clang-format on
  PeerThread peers(3);
  ThePeerSeams().peek = countingPeek;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 3; ++i) {
      peers.setScript(i, [&](HWND self, HWND asker) {
        Sleep(c.answerAfterMs);  // a slow peer, not a wait of the test
        sendName(asker, self, kOther);
        return LRESULT{1};
      });
    }
    looks = 0;
    NoteQueueLook();  // as the dispatch that runs a walk has just looked
    PeerLink::SendToUniqueNames("event", {kTarget});
    EXPECT_EQ(looks > 0, c.looks) << looks << " looks";
  }
  ResetPeerSeams();
}

// The class the seam gives disguised: "STATIC", as a window of another
// class would have that got the handle once the peer's window was gone.
HWND disguised = nullptr;
int WINAPI disguisingClassName(HWND window, LPSTR name, int capacity) {
  if (window != disguised) return GetClassNameA(window, name, capacity);
  return lstrcpynA(name, "STATIC", capacity) != nullptr ? 6 : 0;
}

// Every window is tested right before it is asked, the window that took
// the last text (asked first) included: once its handle is another class's
// or no longer top-level, it gets no message 1031. A kept verdict "not a
// peer" is at most 2 s old: a new peer on that handle then gets its texts.
TEST_F(PeerWalkTest, EveryWindowIsTestedRightBeforeItIsAsked) {
  PeerThread peers(1);
  HWND target = peers.window(0);
  peers.setName(0, kTarget);
  PeerLink::SendToUniqueNames("first", {kTarget});
  ASSERT_EQ(peers.arrivals(), "0");  // now the window asked first
  struct Case {
    const char* name;
    std::function<void()> change, undo;
  };
  HWND parent = makeWindow("QuilmWalkParent", DefWindowProcA);
  const Case cases[] = {
      {"its handle now of another class", [&] { disguised = target; },
       [&] { disguised = nullptr; }},
      {"no longer top-level", [&] { SetParent(target, parent); },
       [&] { SetParent(target, nullptr); }},
  };
  ThePeerSeams().getClassName = disguisingClassName;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    // Within the 2 s that its class verdict may be kept, it stops being asked.
    int before = peers.queries(0);
    EXPECT_TRUE(pumpUntil(
        [&] {
          before = peers.queries(0);
          PeerLink::SendToUniqueNames("not for it", {kTarget});
          return peers.queries(0) == before;
        },
        10000))
        << "still asked";
    PeerLink::SendToUniqueNames("not for it either", {kTarget});
    EXPECT_EQ(peers.queries(0), before);
    c.undo();
    // Seen as "not a peer" by the last walk: asked again within 2 s or so.
    peers.clearArrivals();
    EXPECT_TRUE(pumpUntil(
        [&] {
          PeerLink::SendToUniqueNames("again", {kTarget});
          return !peers.arrivals().empty();
        },
        10000))
        << "a kept verdict kept the peer from its texts";
  }

  // A window that a walk saw as another class's, then as a peer's (a new
  // peer on a handle it got back): the kept verdict lasts 2 s at most.
  PeerThread later(1);
  disguised = later.window(0);
  later.setName(0, kTarget);
  PeerLink::SendToUniqueNames("unseen", {kTarget});
  EXPECT_EQ(later.queries(0), 0);
  disguised = nullptr;
  EXPECT_TRUE(pumpUntil(
      [&] {
        PeerLink::SendToUniqueNames("again", {kTarget});
        return !later.arrivals().empty();
      },
      10000))
      << "a kept verdict kept the new peer from its texts";
  ResetPeerSeams();
  DestroyWindow(parent);
}
