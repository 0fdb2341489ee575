// One validation of a view's document on another thread (view/grammarwork.h): the file, or the
// bytes a save would write, its progress and cancel, and its result. A view that stops waiting for
// it also cancels it.
#pragma once

#include "model/loadprogress.h"
#include "model/xmlvalidation.h"
#include "view/grammarwork.h"

#include <cstdint>

struct TValidationJob : TGrammarWork<TXMLValidator> {
    TLoadProgress progress;
    TValidationResult result;
    // The tree's content version that was validated.
    std::uint64_t treeVersion = 0;
    // Shown with progress and Cancel while it runs (a Validate command, the open's validation);
    // a check after an edit runs unseen.
    bool bShown = false;
    // Says nothing when the document names no grammar, or only grammars that are not local.
    bool bQuietWithoutGrammar = false;

    void Run() { result = pWorker->Validate(input, choice, &progress); }
};
