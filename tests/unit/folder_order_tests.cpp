// Includes point one way: no two folders include each other, directly or
// through others, among the program's folders and among the Linux layer's;
// and no platform's folder includes another's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Which folder includes which, with one include line that shows it.
using Includes = std::map<std::string, std::map<std::string, std::string>>;

// The folder an include names, below `prefix` (like "platform/linux/"), or "".
std::string includedFolder(const std::string& line, const std::string& prefix) {
    const std::string start = "#include \"" + prefix;
    if (line.rfind(start, 0) != 0) return "";
    const std::string rest = line.substr(start.size());
    const std::size_t slash = rest.find('/');
    return slash == std::string::npos ? "" : rest.substr(0, slash);
}

// The folders that hold no code of the program: its tests, tools and
// documents, and build trees.
bool notCode(const std::string& folder) {
    static const std::set<std::string> others = {"tests", "bench", "tools", "docs", "desktop", "cmake"};
    return others.count(folder) || folder.rfind("build", 0) == 0 || folder.front() == '.';
}

// The includes between the folders right below `base` (files directly in
// it belong to none), named in includes as `prefix` + folder.
Includes includesBetween(const fs::path& base, const std::string& prefix) {
    Includes includes;
    for (const auto& folder : fs::directory_iterator(base)) {
        const std::string name = folder.path().filename().string();
        if (!folder.is_directory() || notCode(name)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
            if (!entry.is_regular_file()) continue;
            std::ifstream file(entry.path());
            std::string line;
            while (std::getline(file, line)) {
                const std::string target = includedFolder(line, prefix);
                if (target.empty() || target == name) continue;
                includes[name].emplace(target, fs::relative(entry.path(), base).string() + ": " + line);
            }
        }
    }
    return includes;
}

bool reaches(const Includes& includes, const std::string& from, const std::string& to) {
    std::set<std::string> seen;
    std::vector<std::string> open{from};
    while (!open.empty()) {
        const std::string folder = open.back();
        open.pop_back();
        const auto found = includes.find(folder);
        if (found == includes.end()) continue;
        for (const auto& edge : found->second) {
            if (edge.first == to) return true;
            if (seen.insert(edge.first).second) open.push_back(edge.first);
        }
    }
    return false;
}

// Every include from one folder to another that includes it back, directly
// or through others.
std::vector<std::string> includesOnCircles(const Includes& includes) {
    std::vector<std::string> onCircles;
    for (const auto& from : includes) {
        for (const auto& edge : from.second) {
            if (reaches(includes, edge.first, from.first))
                onCircles.push_back(from.first + " -> " + edge.first + " (" + edge.second + ")");
        }
    }
    return onCircles;
}

TEST(FolderOrder, TheCircleFinderSeesACircleThroughAThirdFolder) {
    const Includes circle = {
        {"a", {{"b", "a.h"}}}, {"b", {{"c", "b.h"}}}, {"c", {{"a", "c.h"}}}, {"d", {{"a", "d.h"}}}};
    EXPECT_EQ(includesOnCircles(circle).size(), 3u);
    const Includes line = {{"a", {{"b", "a.h"}}}, {"b", {{"c", "b.h"}}}, {"d", {{"a", "d.h"}, {"c", "d.h"}}}};
    EXPECT_TRUE(includesOnCircles(line).empty());
}

TEST(FolderOrder, TheProgramsFoldersIncludeOneWay) {
    const fs::path source(CALORITH_SOURCE_DIR);
    const Includes includes = includesBetween(source, "");
    ASSERT_TRUE(includes.count("fire") && includes.at("fire").count("framework")) << "no includes were read";
    for (const std::string& include : includesOnCircles(includes)) ADD_FAILURE() << include;
}

TEST(FolderOrder, TheLinuxLayersFoldersIncludeOneWay) {
    const fs::path layer = fs::path(CALORITH_SOURCE_DIR) / "platform" / "linux";
    const Includes includes = includesBetween(layer, "platform/linux/");
    ASSERT_TRUE(includes.count("wgl") && includes.at("wgl").count("x11")) << "no includes were read";
    for (const std::string& include : includesOnCircles(includes)) ADD_FAILURE() << include;
}

// The shared folders of platform/ (the published names, the file calls) are
// every platform's; linux/, windows/ and web/ each stand alone on them.
TEST(FolderOrder, NoPlatformIncludesAnothersFolder) {
    const fs::path platform = fs::path(CALORITH_SOURCE_DIR) / "platform";
    const Includes includes = includesBetween(platform, "platform/");
    ASSERT_TRUE(includes.count("web")) << "no includes were read";
    const std::set<std::string> platforms = {"linux", "windows", "web"};
    for (const auto& from : includes) {
        if (!platforms.count(from.first)) continue;
        for (const auto& edge : from.second) {
            if (platforms.count(edge.first))
                ADD_FAILURE() << from.first << " -> " << edge.first << " (" << edge.second << ")";
        }
    }
}

}  // namespace
