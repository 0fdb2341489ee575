/*
 * Turns an error number into a short text, with fixed wording for the common file errors and the C
 * library's own for the rest.
 */
#include "model/file/fileerrortext.h"

#include <cerrno>
#include <cstring>

std::u16string FileErrorText(int error) {
    switch (error) {
        // This value shares the switch with the errno constants, so it must differ from each one
        // listed, or the duplicate case does not compile.
        case kNotRegularFile:
            return u"not a regular file";
        case ENOENT:
        case ENOTDIR:
            return u"no such file";
        case EACCES:
        case EPERM:
            return u"permission denied";
        case ENOSPC:
        case EDQUOT:
            return u"no space left on device";
        case EROFS:
            return u"read-only file system";
        case EFBIG:
            return u"file too large";
        case EISDIR:
            return u"not a regular file";
        case ELOOP:
            return u"too many levels of symbolic links";
        case ENAMETOOLONG:
            return u"file name too long";
        case EIO:
            return u"input/output error";
        default:
            break;
    }
    // strerror's text is ASCII for every errno of the C library.
    const char* text = std::strerror(error);
    std::u16string out;
    for (const char* p = text; *p; ++p) {
        // Where char is signed, a byte above 0x7F would be sign-extended without the inner cast.
        out += static_cast<char16_t>(static_cast<unsigned char>(*p));
    }
    return out;
}
