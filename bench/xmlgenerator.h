#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

// Makes deterministic XML documents of a requested size for the benchmarks: indented elements
// nesting 5 to 8 deep, 0 to 4 attributes each, short texts in the leaves. The same size and
// seed always give the same bytes.
class TXMLGenerator {
public:
    explicit TXMLGenerator(unsigned seed = 20240601u) : m_nState(seed) {}

    // A document of at least targetBytes bytes (it ends with the element being written).
    std::string Generate(std::size_t targetBytes);

    // Writes Generate(targetBytes) to path.
    void WriteFile(const std::filesystem::path& path, std::size_t targetBytes);

private:
    unsigned Next(unsigned bound);
    const char* Word();
    void AppendElement(std::string& out, unsigned depth, unsigned leafDepth);
    void AppendAttributes(std::string& out);

    unsigned m_nState;
};
