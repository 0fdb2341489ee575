// One read of a document's grammar on another thread (model/grammarreader.h): what it reads,
// against what, and the model it made. The interface thread makes it and reads the result once
// the work has ended; the work uses only the job. A view that stops waiting for it (a newer
// read, its end) sets pView to null.
#pragma once

#include "model/grammarreader.h"

#include <memory>

class CTVelquinView;

struct TGrammarJob {
    CTVelquinView* pView = nullptr;
    // Keeps the XML library initialised while the job lives; made and destroyed on the interface
    // thread.
    std::shared_ptr<TGrammarReader> pReader;
    TValidationInput input;
    TGrammarChoice choice;
    std::shared_ptr<const TGrammarModel> pResult;

    void Run() { pResult = std::make_shared<const TGrammarModel>(pReader->Read(input, choice)); }
};
