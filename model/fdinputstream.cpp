/*
 * Reads on from the descriptor's current offset; a read interrupted by a signal is repeated, and a
 * count of 0 tells the parser that the input has ended.
 */
#include "model/fdinputstream.h"

#include <cerrno>

#include <unistd.h>

#include "model/loadrefusal.h"
#include "model/xmlresult.h"

XMLSize_t TFdInputStream::readBytes(XMLByte* toFill, XMLSize_t maxToRead) {
    while (true) {
        const ssize_t count = ::read(m_nFd, toFill, maxToRead);
        if (count >= 0) {
            m_nPosition += static_cast<XMLFilePos>(count);
            return static_cast<XMLSize_t>(count);
        }
        if (errno != EINTR) {
            throw TLoadRefusal{XML_CANNOT_READ_INPUT};
        }
    }
}
