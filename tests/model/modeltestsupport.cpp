/*
 * Gives each test a folder of its own, with helpers that fill it and read it back. The constructor
 * makes the folder and the destructor removes it, so fixtures live as long as the test object.
 * Paths reach the model as UTF-16 through ToU16; its strings and saved files come back through
 * Show and ReadSavedText, ready to compare.
 */
#include "modeltestsupport.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>
#include <xercesc/util/TransService.hpp>

#include <unistd.h>

namespace fs = std::filesystem;

TModelTest::TModelTest() {
    // mkdtemp replaces the X's in place, so the pattern must be a writable string; afterwards it
    // holds the real path.
    std::string pattern = (fs::temp_directory_path() / "tvq-model-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    m_folder = pattern;
}

TModelTest::~TModelTest() {
    std::error_code ignored;
    // A test may have taken away its own write permission on the folder, which would block the
    // removal. The error_code forms keep the destructor from throwing.
    fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(m_folder, ignored);
}

fs::path TModelTest::WriteFixture(const std::string& name, const std::string& content) const {
    const fs::path path = m_folder / name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::u16string TModelTest::PathOf(const std::string& name) const { return ToU16(m_folder / name); }

std::u16string ToU16(const fs::path& path) { return path.u16string(); }

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::u16string ReadSavedText(const fs::path& path) {
    const std::string bytes = ReadBytes(path);
    if (bytes.substr(0, 2) != "\xFF\xFE") {
        const XERCES_CPP_NAMESPACE::TranscodeFromStr decoded(reinterpret_cast<const XMLByte*>(bytes.data()),
                                                             bytes.size(), "UTF-8");
        return decoded.str() ? std::u16string(decoded.str()) : std::u16string();
    }
    EXPECT_EQ(bytes.size() % 2, 0u);
    std::u16string text;
    // Starts after the two mark bytes. The bytes AC 20 give 0x20AC; without unsigned char, AC
    // would be sign-extended and spoil the high byte.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const auto low = static_cast<unsigned char>(bytes[i]);
        const auto high = static_cast<unsigned char>(bytes[i + 1]);
        text += static_cast<char16_t>(low | (high << 8));
    }
    return text;
}

std::u16string Show(const XMLCh* text) { return text ? std::u16string(text) : u"<null>"; }

std::string ListFolder(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // The directory iterator promises no order, and callers compare the listing as one string.
    std::sort(names.begin(), names.end());
    std::string listing;
    for (const std::string& name : names) {
        listing += name + ";";
    }
    return listing;
}

std::string EntityBombInOneAttribute() {
    std::string xml = "<!DOCTYPE r [<!ENTITY big '" + std::string(100000, 'x') + "'>]><r a='";
    for (int i = 0; i < 20000; ++i) {
        xml += "&big;";
    }
    return xml + "'/>";
}
