// Work on a document against its grammar on another thread (a read of the grammar, a validation):
// the view waiting for it, the worker, what it reads and against what. The interface thread makes
// a job and reads its result once the work has ended; the work uses only the job. A view that
// stops waiting for it (a newer job, its end) sets pView to null.
#pragma once

#include "model/xmlvalidation.h"
#include "platform/core/longwork.h"

#include <memory>

class CTVelquinView;

template <typename TWorker>
struct TGrammarWork {
    CTVelquinView* pView = nullptr;
    // Keeps the XML library initialised while the job lives; made and destroyed on the interface
    // thread.
    std::shared_ptr<TWorker> pWorker;
    TValidationInput input;
    TGrammarChoice choice;
};

// Runs pJob->Run() off the interface thread; once it has ended, the waiting view's onEnded with
// the job, on the interface thread (nothing when no view waits any more).
template <typename TJob, typename TView>
void RunGrammarWork(const std::shared_ptr<TJob>& pJob, void (TView::*onEnded)(TJob&)) {
    TJob* pWork = pJob.get();  // lives until the end below has run
    GetLongWorkService().RunOffThread([pWork] { pWork->Run(); },
                                      [pJob, onEnded] {
                                          if (pJob->pView) (pJob->pView->*onEnded)(*pJob);
                                      });
}
