#pragma once

#include <memory>

#include <xercesc/util/XMLString.hpp>

// Owners for Xerces-C objects, so that no path out of a function forgets to release one.

// Calls release() on objects the library hands out for the caller to release (serializers,
// documents made by a DOM implementation, ...).
struct TXercesReleaser {
    template <typename T>
    void operator()(T* object) const {
        object->release();
    }
};

template <typename T>
using TXercesPtr = std::unique_ptr<T, TXercesReleaser>;

// Frees strings the library allocated with its default memory manager.
struct TXercesStringReleaser {
    void operator()(XMLCh* text) const { XERCES_CPP_NAMESPACE::XMLString::release(&text); }
};

using TXercesString = std::unique_ptr<XMLCh, TXercesStringReleaser>;
