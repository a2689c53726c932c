// The emulation builds over any platform's OpenGL: its files include only
// each other and the standard library, never X11, GLX, Win32 or a GL
// header of a platform (the Windows build compiles it as it is).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A standard library header: a bare name, like <cstdint> or <unordered_map>,
// or the C name of one that a header C compilers read too needs.
bool standardHeader(const std::string& name) {
    if (name == "stdint.h") return true;
    return name.find('/') == std::string::npos && name.find('.') == std::string::npos;
}

// Every include line of the folder's sources that reaches outside it.
std::vector<std::string> includesFromOutside(const fs::path& folder) {
    std::vector<std::string> outside;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream file(entry.path());
        std::string line;
        while (std::getline(file, line)) {
            if (line.rfind("#include ", 0) != 0) continue;
            const std::string target = line.substr(9);
            const bool own = target.rfind("\"emulation/", 0) == 0;
            const bool standard = target.front() == '<' && standardHeader(target.substr(1, target.size() - 2));
            if (!own && !standard) outside.push_back(entry.path().filename().string() + ": " + line);
        }
    }
    return outside;
}

TEST(EmulationBoundary, IncludesNothingButItselfAndTheStandardLibrary) {
    const fs::path folder = fs::path(CALORITH_SOURCE_DIR) / "emulation";
    ASSERT_TRUE(fs::is_directory(folder));
    for (const std::string& include : includesFromOutside(folder)) ADD_FAILURE() << include;
}

}  // namespace
