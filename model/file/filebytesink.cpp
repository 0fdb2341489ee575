/*
 * Passes each piece to the file or to memory and remembers the first failure, so that no later
 * piece lands after a gap.
 */
#include "model/file/filebytesink.h"

#include <new>

#include "model/file/posixfile.h"
#include "model/saveprogress.h"

void TFileByteSink::Append(std::string_view bytes) {
    if (m_bFailed) {
        return;
    }
    if (m_pProgress) {
        m_pProgress->AddBytesWritten(bytes.size());
    }
    if (!m_pMemory) {
        m_bFailed = !WriteAll(m_fd, bytes);
        return;
    }
    try {
        m_pMemory->append(bytes);
    } catch (const std::bad_alloc&) {
        m_bFailed = true;
    }
}
