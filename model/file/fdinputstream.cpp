#include "model/file/fdinputstream.h"

#include <cerrno>

#include <unistd.h>

#include "model/file/fileerrortext.h"
#include "model/layout/fileform.h"
#include "model/layout/taglayoutreader.h"
#include "model/loadprogress.h"
#include "model/xerces/loadrefusal.h"
#include "model/xmlresult.h"

TFdInputStream::~TFdInputStream() { ::close(m_nFd); }

XMLSize_t TFdInputStream::readBytes(XMLByte* toFill, XMLSize_t maxToRead) {
    // A cancelled load sees the file end here: the parse stops at once with a fatal error, by the
    // library's own way out (an exception thrown while it opens its reader would lose memory).
    if (m_pProgress && m_pProgress->IsCancelled()) {
        return 0;
    }
    while (true) {
        const ssize_t count = ::pread(m_nFd, toFill, maxToRead, static_cast<off_t>(m_nPosition));
        if (count >= 0) {
            m_nPosition += static_cast<XMLFilePos>(count);
            if (m_pEnds) {
                m_pEnds->Record(toFill, static_cast<std::size_t>(count));
            }
            if (m_pLayout) {
                m_pLayout->BytesRead(toFill, static_cast<std::size_t>(count));
            }
            if (m_pProgress) {
                m_pProgress->AddBytesRead(static_cast<std::uint64_t>(count));
            }
            return static_cast<XMLSize_t>(count);
        }
        if (errno != EINTR) {
            throw TLoadRefusal{XML_CANNOT_READ_INPUT, FileErrorText(errno)};
        }
    }
}
