// CtlDispatch: one function for each kind of run; the switch names every
// kind, so that a kind added to the table without a function is a warning.
#include "CtlDispatch.h"

#include "CtlActions.h"
#include "CtlCommand.h"
#include "CtlListen.h"
#include "CtlLocal.h"

int RunAction(const CtlOptions& options) {
  switch (options.entry->run) {
    case CtlRun::Command:
      return RunCommand(options);
    case CtlRun::Listen:
      return Listen(options);
    case CtlRun::ListPeers:
      return ListPeers(options);
    case CtlRun::Decode:
      return Decode(options);
    case CtlRun::Encode:
      return Encode(options);
    case CtlRun::ListEvents:
      return ListEvents(options);
  }
  return kExitNoOutcome;
}
