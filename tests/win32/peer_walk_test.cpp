// PeerLink's name query and delivery walk against peer windows of another
// thread in this process, so that the answers reach the query from another
// thread as a peer process's do: which name texts count as the answer, a
// late answer after a query gave up, the order of delivery when the last
// receiver is asked first, and windows that come and go between walks.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "PumpUntil.h"
#include "TestWindow.h"
#include "peer/PeerLink.h"
#include "peer/PeerProtocol.h"

namespace {

constexpr char kTarget[] = "walk_rx";
constexpr char kOther[] = "walk_other";

// Our own end: WM_COPYDATA and name queries go to PeerLink as in the player.
LRESULT CALLBACK ownProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) return PeerLink::ReceiveCopyData(wParam, lParam);
  if (message == PeerProtocol::MSG_NAME_QUERY) return PeerLink::AnswerNameQuery(wParam, lParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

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

// Peer windows (a class that begins with the shared name) on a thread of
// their own. Asked its name, a window runs its script; by default it
// answers its name as a well-behaved peer does. Received texts are logged
// as window numbers in arrival order.
class PeerThread {
 public:
  using Script = std::function<LRESULT(HWND self, HWND asker)>;

  explicit PeerThread(int count) : slots_(count) {
    thread_ = std::thread([this] {
      for (Slot& slot : slots_) {
        slot.owner = this;
        slot.window = makeWindow("Vek_Quilm_001_walk", proc);
        SetWindowLongPtrA(slot.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&slot));
      }
      ready_ = true;
      pumpUntil([this] { return done_.load(); }, 600000);
      for (Slot& slot : slots_) DestroyWindow(slot.window);
    });
    pumpUntil([this] { return ready_.load(); }, 10000);
  }
  ~PeerThread() {
    done_ = true;
    thread_.join();
  }
  HWND window(int i) const { return slots_[i].window; }
  // Set while the window is not being asked.
  void setName(int i, const std::string& name) { slots_[i].name = name; }
  void setScript(int i, Script script) { slots_[i].script = std::move(script); }
  int queries(int i) const { return slots_[i].queries; }
  std::string arrivals() {
    std::lock_guard<std::mutex> lock(mutex_);
    return arrivals_;
  }
  void clearArrivals() {
    std::lock_guard<std::mutex> lock(mutex_);
    arrivals_.clear();
  }

 private:
  struct Slot {
    PeerThread* owner = nullptr;
    HWND window = nullptr;
    std::string name = kOther;
    Script script;
    std::atomic<int> queries{0};
  };
  static LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* slot = reinterpret_cast<Slot*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (slot == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    if (message == PeerProtocol::MSG_NAME_QUERY && lParam == 2) {
      ++slot->queries;
      HWND asker = reinterpret_cast<HWND>(wParam);
      if (slot->script) return slot->script(window, asker);
      sendName(asker, window, slot->name);
      return 1;
    }
    if (message == WM_COPYDATA) {
      std::lock_guard<std::mutex> lock(slot->owner->mutex_);
      slot->owner->arrivals_ += static_cast<char>('0' + (slot - slot->owner->slots_.data()));
      return 1;
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }

  std::vector<Slot> slots_;
  std::thread thread_;
  std::atomic<bool> ready_{false};
  std::atomic<bool> done_{false};
  std::mutex mutex_;
  std::string arrivals_;
};

class PeerWalkTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    own = makeWindow("Vek_Quilm_001", ownProc);
    PeerLink::Register(own, "Quilm Player", "kesto_quilm_player", nullptr);
  }
  static inline HWND own = nullptr;
};

}  // namespace

// Who sends the texts that reach our window while it waits for the peer's
// answer, in order: the peer window itself, a text naming no window
// (wParam 0) or a handle of no window, another window of the peer's
// thread, or a live window of another thread (this one's).
TEST_F(PeerWalkTest, WhichNameTextIsTheAnswer) {
  enum From { Self, None, Dead, Sibling, OtherThread };
  struct Text {
    From from;
    const char* name;
  };
  struct Case {
    const char* name;
    std::vector<Text> texts;
    const char* answer;
  };
  // clang-format off
  const Case cases[] = {
      {"from the queried window",                    {{Self, kTarget}},                     kTarget},
      {"naming no window",                           {{None, kTarget}},                     kTarget},
      {"naming a handle of no window",               {{Dead, kTarget}},                     kTarget},
      {"from another window of the peer's thread",   {{Sibling, kTarget}},                  kTarget},
      {"from a live window of another thread",       {{OtherThread, kTarget}},              ""},
      {"the peer's own, then another thread's",      {{Self, kTarget}, {OtherThread, "x"}}, kTarget},
      {"the peer's own, then one naming no window",  {{Self, kTarget}, {None, "x"}},        kTarget},
      {"one naming no window, then the peer's own",  {{None, "x"}, {Self, kTarget}},        kTarget},
  };
  // clang-format on
  PeerThread peers(2);
  HWND dead = makeWindow("STATIC", DefWindowProcA);
  DestroyWindow(dead);
  HWND otherThread = makeWindow("STATIC", DefWindowProcA);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    peers.setScript(0, [&](HWND self, HWND asker) {
      for (const Text& text : c.texts) {
        const HWND from[] = {self, nullptr, dead, peers.window(1), otherThread};
        sendName(asker, from[text.from], text.name);
      }
      return LRESULT{1};
    });
    std::string name = "unset";
    EXPECT_TRUE(PeerLink::QueryName(peers.window(0), 2, name));
    EXPECT_EQ(name, c.answer);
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
    PeerLink::SendToUniqueName("event", kTarget);
    EXPECT_EQ(peers.arrivals(), step.arrivals);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(peers.queries(i) - before[i], 1) << "window " << i;
  }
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
  PeerLink::SendToUniqueName("one", kTarget);
  EXPECT_EQ(first->arrivals(), "0");

  // A new peer and a new window of another class since the last walk.
  PeerThread second(1);
  second.setName(0, kTarget);
  HWND staticWindow = makeWindow("Vek_Quilm_0", countQueries);
  PeerLink::SendToUniqueName("two", kTarget);
  EXPECT_EQ(first->arrivals(), "00");
  EXPECT_EQ(second.arrivals(), "0");

  // The last receiver is gone.
  first.reset();
  PeerLink::SendToUniqueName("three", kTarget);
  EXPECT_EQ(second.arrivals(), "00");
  PeerLink::SendToUniqueName("four", kTarget);
  EXPECT_EQ(second.arrivals(), "000");
  EXPECT_EQ(otherClassQueries, 0);
  DestroyWindow(staticWindow);
  DestroyWindow(shortClass);
  DestroyWindow(messageOnly);
}
