#pragma once

// Runs body and answers its result, or failure when it throws. The library reports refusals and
// parse errors by throwing; the model answers result codes instead, so every call that may throw
// runs inside such a guard and no exception leaves the model's interface.
template <typename Result, typename Body>
Result CallGuarded(Result failure, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return failure;
    }
}
