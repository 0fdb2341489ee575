/*
 * Joins the byte chunks a formatter hands over into UTF-16 code units, carrying an odd last byte
 * over to the next call.
 */
#include "model/layout/u16stringtarget.h"

#include <cstring>

void TU16StringTarget::writeChars(const XMLByte* const toWrite, const XMLSize_t count,
                                  XERCES_CPP_NAMESPACE::XMLFormatter* const) {
    const XMLByte* bytes = toWrite;
    XMLSize_t left = count;
    if (m_bHalf && left > 0) {
        const XMLByte unit[2] = {m_half, *bytes};
        char16_t c = 0;
        std::memcpy(&c, unit, sizeof c);
        m_text.push_back(c);
        m_bHalf = false;
        ++bytes;
        --left;
    }
    const std::size_t units = left / 2;
    const std::size_t at = m_text.size();
    m_text.resize(at + units);
    std::memcpy(m_text.data() + at, bytes, units * 2);
    // With no byte held over, three bytes give one unit and leave bytes[2] waiting.
    if (left % 2 != 0) {
        m_half = bytes[left - 1];
        m_bHalf = true;
    }
}
