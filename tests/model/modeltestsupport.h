#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "model/xmlparserxerces.h"

// A fresh temporary folder per test, removed afterwards, with helpers to write XML fixtures
// into it and to read files back.
class TModelTest : public ::testing::Test {
protected:
    TModelTest();
    ~TModelTest() override;

    // Writes content as the file name inside the folder; answers its full path.
    std::filesystem::path WriteFixture(const std::string& name, const std::string& content) const;
    // The full path of name inside the folder, as the model's UTF-16 path.
    std::u16string PathOf(const std::string& name) const;

    std::filesystem::path m_folder;
};

std::u16string ToU16(const std::filesystem::path& path);
std::string ReadBytes(const std::filesystem::path& path);
// The text of a file saved by the model: after FF FE, UTF-16LE of even length; else UTF-8.
std::u16string ReadSavedText(const std::filesystem::path& path);
// Null-safe view of a model string, for comparisons ("<null>" for a null pointer).
std::u16string Show(const XMLCh* text);
// A 200 kB document whose one attribute value refers 20,000 times to an entity of 100,000
// characters: two thousand million characters once expanded.
std::string EntityBombInOneAttribute();
// Names of the files in a folder, sorted.
std::string ListFolder(const std::filesystem::path& folder);
