// Framework objects that end while a command that reached them may still be on the call stack (a
// document closed by its own Close handler, a frame closed from its own view's command) are handed
// here instead of being deleted at once. They are deleted at the next safe point, when nothing of
// theirs can be running: FlushDeferredDeletes, called at the application's idle time (after every
// event) and at its end. Their windows are destroyed before they are handed over, so nothing
// reaches them meanwhile.
#pragma once

#include "platform/core/cmdtarget.h"

#include <memory>

void DeferDelete(std::unique_ptr<CCmdTarget> pObject);
// Deletes everything handed over so far (also what the deletions hand over).
void FlushDeferredDeletes();
// The number of objects waiting.
int PendingDeferredDeletes();
