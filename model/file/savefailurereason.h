#pragma once

#include <string>

// Why a save to path that answered code (XML_CANNOT_OPEN_OUTPUT or XML_WRITE_FAILED) failed, in
// plain words: "permission denied", "read-only file", "read-only file system", "not a regular
// file", "no such folder", "no space left on device", ... Looks at the file and its folder as
// they are after the failure, and at the last write error of the thread (model/file/posixfile.h).
std::u16string SaveFailureReason(int code, const std::string& path);
