#pragma once

#include <filesystem>
#include <map>
#include <string>

// The generated documents of a benchmark run, each written once on first use into a temporary
// folder of the run's own, removed with its contents at destruction.
class TBenchDocuments {
public:
    // The folder is named after the prefix and the process id.
    explicit TBenchDocuments(const std::string& prefix);
    ~TBenchDocuments();
    TBenchDocuments(const TBenchDocuments&) = delete;
    TBenchDocuments& operator=(const TBenchDocuments&) = delete;

    // A generated document of the given size, written the first time it is asked for.
    const std::filesystem::path& Document(long megabytes);

    // A path in the folder for a benchmark's own output.
    std::filesystem::path Output(const std::string& name) const { return m_folder / name; }

private:
    std::filesystem::path m_folder;
    std::map<long, std::filesystem::path> m_documents;
};
