#pragma once

#include <string>
#include <string_view>

class TSaveProgress;

// Receives a new file's bytes in order: straight into an open file, or into memory when the
// bytes must all be there before the file is touched. After a failed write (or memory running
// out) it drops what follows and reports the failure, so a producer may write on and look once
// at the end.
class TFileByteSink {
public:
    explicit TFileByteSink(int fd) : m_fd(fd) {}
    explicit TFileByteSink(std::string& memory) : m_pMemory(&memory) {}

    void Append(std::string_view bytes);
    bool Failed() const { return m_bFailed; }
    // Counts the bytes appended from now on into pProgress (null: no longer).
    void ReportTo(TSaveProgress* pProgress) { m_pProgress = pProgress; }

private:
    TSaveProgress* m_pProgress = nullptr;
    int m_fd = -1;
    std::string* m_pMemory = nullptr;
    bool m_bFailed = false;
};
