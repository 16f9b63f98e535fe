// CtlSeams: the one record of seams, holding the system's functions until a
// test replaces them.
#include "CtlSeams.h"

namespace {

CtlSeams seams;

}  // namespace

CtlSeams& CtlSeamsInUse() { return seams; }

void ResetCtlSeams() { seams = CtlSeams{}; }
