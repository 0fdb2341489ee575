/*
 * Makes a uniquely named folder, converts between its native paths and the framework's UTF-16
 * ones, and deletes the folder at the end.
 */
#include "tests/support/scratchfolder.h"

#include "platform/core/pathname.h"

#include <unistd.h>
#include <fstream>
#include <sstream>

CScratchFolder::CScratchFolder(const std::string& prefix) {
    // Counts the folders made in this process: with prefix tree_ and process 4242 the names end in
    // tree_4242_1, then tree_4242_2.
    static int s_nFolder = 0;
    m_path = std::filesystem::temp_directory_path() /
             (prefix + std::to_string(::getpid()) + "_" + std::to_string(++s_nFolder));
    std::filesystem::create_directories(m_path);
}

CScratchFolder::~CScratchFolder() {
    // Passing an error code keeps remove_all from throwing file system errors out of the
    // destructor.
    std::error_code error;
    std::filesystem::remove_all(m_path, error);
}

std::u16string CScratchFolder::PathIn(const std::string& name) const {
    std::u16string path;
    // Each byte becomes one UTF-16 unit. The unsigned cast prevents sign extension, which could
    // turn byte 0xE9 into 0xFFE9 instead of 0x00E9.
    for (char c : (m_path / name).string()) path += static_cast<char16_t>(static_cast<unsigned char>(c));
    return path;
}

std::u16string CScratchFolder::MakeFile(const std::string& name, const std::string& content) const {
    // The temporary stream closes at the end of this statement, so the content is written out
    // before the path is returned.
    std::ofstream(m_path / name, std::ios::binary) << content;
    return PathIn(name);
}

std::string ReadFileBytes(const std::u16string& path) {
    const std::optional<std::string> native = NativePath(path);
    if (!native) return {};
    // A file that cannot be opened yields no bytes, so the result looks the same as for an empty
    // file.
    std::ifstream file(*native, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}
