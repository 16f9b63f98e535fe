// MediaEventName and ExecuteEventName, by table.
#include "app/OutcomeEvents.h"

#include <iterator>

#include "peer/EventNames.h"

namespace {

using namespace EventName;

// Indexed by MediaStatus.
constexpr const char* kMediaEvents[] = {
    kMediaCantPlay, kMediaCantStop,    kMediaCantPause,   kMediaCantOpenFile, kMediaComplete,
    kMediaAbort,    kMediaSucceedOpen, kMediaSucceedPlay, kMediaSucceedPause, kMediaSucceedStop,
};
// The array takes its size from its initialisers, so a missing or extra name stops the build here;
// two names in swapped order would still pass.
static_assert(std::size(kMediaEvents) == kMediaStatusCount, "one name per MediaStatus");

struct ShellResultName {
  int result;
  const char* name;
};

// The shell's error results (32 and below); anything above 32 succeeded.
constexpr ShellResultName kShellResults[] = {
    {0, kExecueErrorOSOutOfMemory},     {2, kExecueErrorFileNotFound},
    {3, kExecueErrorPathNotFound},      {5, kExecueErrorAccessDenied},
    {8, kExecueErrorNotEnoughMemory},   {11, kExecueErrorBadFormat},
    {26, kExecueErrorSharingViolation}, {27, kExecueErrorAssociationIncomplete},
    {28, kExecueErrorDDETimeOut},       {29, kExecueErrorDDEFail},
    {30, kExecueErrorDDEBusy},          {31, kExecueErrorNoAssociation},
    {32, kExecueErrorDllNotFound},
};

}  // namespace

const char* MediaEventName(MediaStatus code) {
  const int index = static_cast<int>(code);
  // An enum class based on int can hold any int, so the range is tested before indexing: 9 gives
  // the last name, 10 would read past the table.
  if (index < 0 || index >= kMediaStatusCount) return kMediaUnknownEvent;
  return kMediaEvents[index];
}

const char* ExecuteEventName(int result) {
  if (result > 32) return kExecueSucceed;
  for (const auto& entry : kShellResults)
    if (entry.result == result) return entry.name;
  // Results in the table's gaps, such as 1 or 4, and negative ones end here; sendNamedEvent tests
  // for null before it builds a string_view from the name.
  return nullptr;
}
