#pragma once

#include <string>

#include <xercesc/framework/XMLFormatter.hpp>

// Where the DOM writer puts its UTF-16 output (native byte order) when the text is wanted in
// memory: appended straight to a string of the caller's, with no buffer of the writer's own to
// copy from afterwards.
class TU16StringTarget : public XERCES_CPP_NAMESPACE::XMLFormatTarget {
public:
    explicit TU16StringTarget(std::u16string& text) : m_text(text) {}
    TU16StringTarget(const TU16StringTarget&) = delete;
    TU16StringTarget& operator=(const TU16StringTarget&) = delete;

    void writeChars(const XMLByte* const toWrite, const XMLSize_t count,
                    XERCES_CPP_NAMESPACE::XMLFormatter* const formatter) override;

private:
    std::u16string& m_text;
    // The first byte of a code unit whose second byte has not come yet.
    bool m_bHalf = false;
    XMLByte m_half = 0;
};
