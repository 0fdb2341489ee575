// Records the addresses handed to the desktop; takes them all unless told to refuse.
#pragma once

#include "platform/core/shell.h"

#include <string>
#include <vector>

class CFakeShell : public IShellService {
public:
    void RefuseEverything() { m_bRefuse = true; }
    const std::vector<std::u16string>& Opened() const { return m_vecOpened; }

    bool OpenWithDefaultHandler(std::u16string_view address) override {
        m_vecOpened.emplace_back(address);
        return !m_bRefuse;
    }

private:
    bool m_bRefuse = false;
    std::vector<std::u16string> m_vecOpened;
};
