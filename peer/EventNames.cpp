// Status codes and shell results to event names, by table.
#include "peer/EventNames.h"

#include <iterator>

namespace {

using namespace EventName;

// Indexed by the media controller's status code.
constexpr const char* kMediaEvents[] = {
    kMediaCantPlay, kMediaCantStop,    kMediaCantPause,   kMediaCantOpenFile, kMediaComplete,
    kMediaAbort,    kMediaSucceedOpen, kMediaSucceedPlay, kMediaSucceedPause, kMediaSucceedStop,
};
// The array takes its size from its list, so this stops the build when a name is added or dropped;
// it can't notice two names swapped.
static_assert(std::size(kMediaEvents) == 10, "one name per MediaStatus code");

struct ShellResultName {
  int result;
  const char* name;
};

// Searched by value, not indexed, because the codes have gaps: 5 is followed by 8.
constexpr ShellResultName kShellResults[] = {
    {0, "ExecueErrorOSOutOfMemory"},     {2, "ExecueErrorFileNotFound"},
    {3, "ExecueErrorPathNotFound"},      {5, "ExecueErrorAccessDenied"},
    {8, "ExecueErrorNotEnoughMemory"},   {11, "ExecueErrorBadFormat"},
    {26, "ExecueErrorSharingViolation"}, {27, "ExecueErrorAssociationIncomplete"},
    {28, "ExecueErrorDDETimeOut"},       {29, "ExecueErrorDDEFail"},
    {30, "ExecueErrorDDEBusy"},          {31, "ExecueErrorNoAssociation"},
    {32, "ExecueErrorDllNotFound"},
};

}  // namespace

// Codes 0 to 9 index the table; -1 or 10 gets the unknown name instead of reading outside it.
const char* MediaEventName(int code) {
  if (code < 0 || code >= static_cast<int>(std::size(kMediaEvents))) return kMediaUnknownEvent;
  return kMediaEvents[code];
}

const char* ExecuteEventName(int result) {
  // The shell reports success as any value above 32, so 33 succeeds while 32 is still looked up as
  // an error.
  if (result > 32) return kExecueSucceed;
  for (const auto& entry : kShellResults)
    if (entry.result == result) return entry.name;
  // A code of 32 or less without a row, such as 1, has no name: callers must check for null before
  // making a string of it.
  return nullptr;
}

// Holds 25 names: 10 media, the unknown and success names that stand in no table, then 13 shell
// errors.
std::vector<std::string> AllEventNames() {
  std::vector<std::string> names(std::begin(kMediaEvents), std::end(kMediaEvents));
  names.push_back(kMediaUnknownEvent);
  names.push_back(kExecueSucceed);
  for (const auto& entry : kShellResults) names.push_back(entry.name);
  return names;
}
