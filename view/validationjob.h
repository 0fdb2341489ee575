// One validation of a view's document on another thread: what it validates (the file, or the
// bytes a save would write), against what, its progress and cancel, and its result. The
// interface thread makes it and reads the result once the work has ended; the work uses only the
// job. A view that stops waiting for it (a newer validation, its end) sets pView to null and
// cancels it.
#pragma once

#include "model/loadprogress.h"
#include "model/xmlvalidation.h"

#include <cstdint>
#include <memory>

class CTVelquinView;

struct TValidationJob {
    CTVelquinView* pView = nullptr;
    // Keeps the XML library initialised while the job lives; made and destroyed on the interface
    // thread.
    std::shared_ptr<TXMLValidator> pValidator;
    TValidationInput input;
    TGrammarChoice choice;
    TLoadProgress progress;
    TValidationResult result;
    // The tree's content version that was validated.
    std::uint64_t treeVersion = 0;
    // Shown with progress and Cancel while it runs (a Validate command, the open's validation);
    // a check after an edit runs unseen.
    bool bShown = false;
    // Says nothing when the document names no grammar, or only grammars that are not local.
    bool bQuietWithoutGrammar = false;

    void Run() { result = pValidator->Validate(input, choice, &progress); }
};
