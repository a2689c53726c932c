// A fresh empty working directory for the duration of a test: the program
// writes its log and screenshots into the current directory.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/program_run.h"

#include <filesystem>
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

// Whether a file holds exactly the given text; a short report if not, even
// when the file has been overwritten by a whole image.
inline testing::AssertionResult holds(const std::filesystem::path& file, const std::string& text) {
    const std::string seen = testing_support::readFile(file);
    if (seen == text) return testing::AssertionSuccess();
    return testing::AssertionFailure() << file << " holds " << seen.size() << " bytes, not \"" << text << "\"";
}
