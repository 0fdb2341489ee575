// A folder of a test's own under the system's temporary folder, removed with all it holds when the
// test ends, and the files the test writes and reads there.
#pragma once

#include <filesystem>
#include <string>

class CScratchFolder {
public:
    // The folder's name starts with the prefix and tells the process and the test apart.
    explicit CScratchFolder(const std::string& prefix);
    ~CScratchFolder();
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // The path of a name in the folder, as the framework takes paths.
    std::u16string PathIn(const std::string& name) const;
    // Writes the bytes to a file of this name in the folder; answers its path.
    std::u16string MakeFile(const std::string& name, const std::string& content) const;

private:
    std::filesystem::path m_path;
};

// The bytes of a file; empty when it cannot be read.
std::string ReadFileBytes(const std::u16string& path);
