// The way out, in this process with a scripted graph: Exit or WM_CLOSE
// while media plays destroys the window, whose WM_DESTROY stops the graph
// and releases it before the main loop ends with 0, so that no playback
// outlives the window.
#include <gtest/gtest.h>

#include <windows.h>

#include "ScriptedGraph.h"
#include "app/AppSeams.h"
#include "app/MediaController.h"
#include "app/PlayerApp.h"
#include "resources/ResourceIds.h"

namespace {

class Exit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CoInitialize(nullptr);
    ASSERT_NE(thePlayerApp.InitApplication(GetModuleHandleA(nullptr)), 0);
  }
};

TEST_F(Exit, StopsAndReleasesThePlayingGraph) {
  struct Way {
    const char* name;
    UINT message;
    WPARAM wParam;
  };
  // clang-format off
  const Way ways[] = {
      {"Exit", WM_COMMAND, IDM_EXIT},
      {"WM_CLOSE", WM_CLOSE, 0},
  };
  // clang-format on
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    ASSERT_EQ(thePlayerApp.InitInstance(GetModuleHandleA(nullptr)), 1);
    theAppSeams.createGraph = ScriptedGraph::create;
    ScriptedGraph graph;
    graph.prepare();
    ASSERT_EQ(MediaController::open(scriptedMediaPath()), 1);
    MediaController::play();
    ASSERT_EQ(MediaController::state(), MediaState::Playing);
    graph.calls.clear();

    PostMessageA(thePlayerApp.window, way.message, way.wParam, 0);
    EXPECT_EQ(thePlayerApp.MainLoop(), 0);

    EXPECT_FALSE(IsWindow(thePlayerApp.window));
    EXPECT_EQ(graph.filterState, State_Stopped);
    EXPECT_EQ(graph.calls, (std::vector<std::string>{"QueryInterface IMediaControl", "Stop"}));
    EXPECT_EQ(graph.referenceSummary(), "builder 0, control 0, event 0, position 0");
    EXPECT_EQ(MediaController::eventHandle(), nullptr);
    ResetAppSeams();
  }
}

}  // namespace
