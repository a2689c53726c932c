// A fresh empty working directory for the duration of a test: the program
// writes its log and screenshots into the current directory.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/program_run.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class ScratchDirectory {
public:
    ScratchDirectory() : previous(std::filesystem::current_path()), path(directory.path()) {
        std::filesystem::current_path(path);
    }

    ~ScratchDirectory() { std::filesystem::current_path(previous); }

    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

private:
    std::filesystem::path previous;
    testing_support::TemporaryDirectory directory;

public:
    const std::filesystem::path path;
};

inline std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Whether a file holds exactly the given text; a short report if not, even
// when the file has been overwritten by a whole image.
inline testing::AssertionResult holds(const std::filesystem::path& file, const std::string& text) {
    const std::string seen = fileText(file);
    if (seen == text) return testing::AssertionSuccess();
    return testing::AssertionFailure() << file << " holds " << seen.size() << " bytes, not \"" << text << "\"";
}
