/*
 * Builds each document from a single stream of pseudo-random draws. Generate appends elements
 * under one root until the size is reached, AppendElement recurses down to a drawn depth, and
 * attributes, words and child counts come from m_nState by way of Next. The order of the draws is
 * therefore part of the output: adding, dropping or moving a Next or Word call changes the bytes
 * that follow.
 */
#include "xmlgenerator.h"

#include <fstream>

namespace {

constexpr const char* kWords[] = {
    "alpha", "bravo",  "charlie", "delta", "echo", "foxtrot",  "golf",  "hotel",
    "india", "juliet", "kilo",    "lima",  "mike", "november", "oscar", "papa",
};
constexpr const char* kElementNames[] = {"section", "group", "item", "entry", "part", "note", "record", "field"};
constexpr const char* kAttributeNames[] = {"id", "kind", "ref", "lang"};
// The root element is level 0: documents nest 5 to 8 element levels deep.
constexpr unsigned kMinLeafDepth = 4;
constexpr unsigned kMaxLeafDepth = 7;
constexpr unsigned kMaxChildren = 4;

}  // namespace

unsigned TXMLGenerator::Next(unsigned bound) {
    // A 32-bit linear congruential generator: fast, and the same on every platform.
    m_nState = m_nState * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short periods, so the lowest 8 are dropped
    // before the modulo. The bound must not be zero.
    return (m_nState >> 8) % bound;
}

const char* TXMLGenerator::Word() { return kWords[Next(std::size(kWords))]; }

void TXMLGenerator::AppendAttributes(std::string& out) {
    // Draws 0 to 4 and takes that many names from the front of the list, so no name occurs twice
    // in a tag, which XML forbids.
    const unsigned count = Next(std::size(kAttributeNames) + 1);
    for (unsigned i = 0; i < count; ++i) {
        out += ' ';
        out += kAttributeNames[i];
        out += "=\"";
        out += Word();
        out += std::to_string(Next(1000));
        out += '"';
    }
}

void TXMLGenerator::AppendElement(std::string& out, unsigned depth, unsigned leafDepth) {
    const std::string indent(2 * depth, ' ');
    const char* name = kElementNames[depth % std::size(kElementNames)];
    out += indent + '<' + name;
    AppendAttributes(out);
    out += '>';
    if (depth >= leafDepth) {
        out += Word();
        out += ' ';
        out += Word();
    } else {
        out += '\n';
        // At least one child, so each branch gets down to leafDepth. With 4 children everywhere
        // and leafDepth 7, one level-1 element holds 4^6 = 4096 leaves.
        const unsigned children = 1 + Next(kMaxChildren);
        for (unsigned i = 0; i < children; ++i) {
            AppendElement(out, depth + 1, leafDepth);
        }
        out += indent;
    }
    out += "</";
    out += name;
    out += ">\n";
}

std::string TXMLGenerator::Generate(std::size_t targetBytes) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<catalog>\n";
    out.reserve(targetBytes + 4096);
    // The size is checked between level-1 elements; a target below the length of the header gives
    // an empty catalog.
    while (out.size() < targetBytes) {
        const unsigned leafDepth = kMinLeafDepth + Next(kMaxLeafDepth - kMinLeafDepth + 1);
        AppendElement(out, 1, leafDepth);
    }
    out += "</catalog>\n";
    return out;
}

void TXMLGenerator::WriteFile(const std::filesystem::path& path, std::size_t targetBytes) {
    const std::string content = Generate(targetBytes);
    std::ofstream(path, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
}
