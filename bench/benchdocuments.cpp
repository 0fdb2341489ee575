/*
 * Keeps a map from size in megabytes to path: the first request for a size generates the file,
 * later ones only look it up.
 */
#include "benchdocuments.h"

#include <unistd.h>

#include "xmlgenerator.h"

namespace fs = std::filesystem;

TBenchDocuments::TBenchDocuments(const std::string& prefix)
    : m_folder(fs::temp_directory_path() / (prefix + std::to_string(::getpid()))) {
    fs::create_directories(m_folder);
}

TBenchDocuments::~TBenchDocuments() {
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(m_folder, error);
}

const fs::path& TBenchDocuments::Document(long megabytes) {
    auto found = m_documents.find(megabytes);
    if (found == m_documents.end()) {
        const fs::path path = m_folder / ("doc-" + std::to_string(megabytes) + "mb.xml");
        TXMLGenerator().WriteFile(path, static_cast<std::size_t>(megabytes) * 1024 * 1024);
        found = m_documents.emplace(megabytes, path).first;
    }
    // A std::map does not move its elements, so this reference outlives later insertions.
    return found->second;
}
