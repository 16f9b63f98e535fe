// DefaultAppSeams, theAppSeams and ResetAppSeams, with the default graph
// factory: an in-process filter graph.
#include "app/AppSeams.h"

#include <dshow.h>

#include "app/MediaFoundationEngine.h"
#include "app/SystemFunction.h"

namespace {

HRESULT createFilterGraph(IGraphBuilder** created) {
  return CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                          reinterpret_cast<void**>(created));
}

}  // namespace

AppSeams DefaultAppSeams() {
  AppSeams seams{};
  seams.createGraph = createFilterGraph;
  seams.fallbackEngine = &MediaFoundationEngine::engine;
  seams.shellExecute = ShellExecuteA;
  seams.comInitialize = CoInitializeEx;
  seams.trayNotify = Shell_NotifyIconA;
  seams.metricsForDpi =
      SystemFunction<decltype(AppSeams::metricsForDpi)>("user32.dll", "GetSystemMetricsForDpi");
  seams.dpiForWindow =
      SystemFunction<decltype(AppSeams::dpiForWindow)>("user32.dll", "GetDpiForWindow");
  seams.trayRetryEveryMs = 4000;
  seams.trayRetries = 45;
  seams.filterForWindow = SystemFunction<decltype(AppSeams::filterForWindow)>(
      "user32.dll", "ChangeWindowMessageFilterEx");
  seams.filterForProcess = SystemFunction<decltype(AppSeams::filterForProcess)>(
      "user32.dll", "ChangeWindowMessageFilter");
  return seams;
}

AppSeams theAppSeams = DefaultAppSeams();

void ResetAppSeams() { theAppSeams = DefaultAppSeams(); }
