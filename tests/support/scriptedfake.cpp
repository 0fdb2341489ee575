#include "tests/support/scriptedfake.h"

std::vector<std::string> CScriptedFake::TakeUnexpected() {
    std::vector<std::string> vecTaken;
    vecTaken.swap(m_vecUnexpected);
    return vecTaken;
}
