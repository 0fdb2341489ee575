#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>

#include <xercesc/dom/DOMDocument.hpp>

// The library's bare equivalents that the model and the view are measured against.

struct TBareParse {
    double m_dCpuSeconds = 0;      // from the parser's construction to its release
    std::size_t m_nHeldBytes = 0;  // the heap the parsed DOM held
};

// A default XercesDOMParser parse of the file, timed in processor seconds. `inspect`, when given,
// reads the DOM inside the timing, before the parser releases it.
TBareParse BareParse(const std::filesystem::path& path,
                     const std::function<void(const XERCES_CPP_NAMESPACE::DOMDocument*)>& inspect = nullptr);

// A validating XercesDOMParser parse of the file against the XML Schema at schemaPath (namespaces,
// schema, identity constraints, validation always; no error handler), in wall-clock seconds.
double BareValidatingParseSeconds(const std::filesystem::path& path, const std::filesystem::path& schemaPath);

// The bare save in wall-clock seconds: DOMLSSerializer::writeToString, then FF FE and the text
// written to the file and flushed to the disk with fsync.
double BareSaveSeconds(XERCES_CPP_NAMESPACE::DOMDocument* document, const std::filesystem::path& path);

// Runs the benchmarks registered so far with the command line's options; answers the exit code.
// Xerces-C must be initialised by the caller for the bare equivalents.
int RunRegisteredBenchmarks(int argc, char** argv);
