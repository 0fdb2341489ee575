// One read of a document's grammar on another thread (model/grammarreader.h) and the model it
// made (view/grammarwork.h).
#pragma once

#include "model/grammarreader.h"
#include "view/grammarwork.h"

#include <memory>

struct TGrammarJob : TGrammarWork<TGrammarReader> {
    std::shared_ptr<const TGrammarModel> pResult;

    void Run() { pResult = std::make_shared<const TGrammarModel>(pWorker->Read(input, choice)); }
};
