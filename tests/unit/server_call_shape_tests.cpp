// A server call may be left half way by the fault recovery, which skips the
// destructors of whatever its frames hold; so no call given to
// x11::callServer declares an object with a destructor (an error trap
// excepted: the recovery closes those itself). Read from the layer's sources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Goes through subfolders as well; files with other extensions than these two are left out.
std::vector<fs::path> sources(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".cpp" || extension == ".h") found.push_back(entry.path());
    }
    return found;
}

// The classes of these sources that have a destructor of their own.
std::set<std::string> classesWithDestructors(const std::vector<fs::path>& files) {
    std::set<std::string> classes;
    // Works on the text, not on parsed code: a tilde, a name starting with a capital and empty
    // parentheses. Declarations and definitions both match, and the set keeps each name once.
    const std::regex destructor(R"(~([A-Z]\w*)\s*\(\s*\))");
    for (const fs::path& file : files) {
        const std::string text = contents(file);
        for (std::sregex_iterator at(text.begin(), text.end(), destructor), end; at != end; ++at)
            classes.insert((*at)[1]);
    }
    return classes;
}

// The body of each lambda handed to callServer, from its '{' to the matching '}'.
std::vector<std::string> serverCallBodies(const std::string& text) {
    std::vector<std::string> bodies;
    for (std::size_t at = text.find("callServer("); at != std::string::npos; at = text.find("callServer(", at + 1)) {
        const std::size_t open = text.find('{', at);
        const std::size_t statementEnd = text.find(';', at);
        // A ';' before the next '{' means that this mention has no lambda body, as in the
        // declaration "bool callServer(Call call);". Without the check the braces of some later,
        // unrelated code would be taken for a body.
        if (open == std::string::npos || (statementEnd != std::string::npos && statementEnd < open)) continue;
        // In "{ a(); if (b) { c(); } }" the depth goes 1, 2, 1, 0, so the inner '}' does not end
        // the body.
        int depth = 0;
        std::size_t close = open;
        for (; close < text.size(); ++close) {
            if (text[close] == '{') ++depth;
            if (text[close] == '}' && --depth == 0) break;
        }
        bodies.push_back(text.substr(open, close - open + 1));
    }
    return bodies;
}

// The declarations in a body of objects that have destructors.
std::vector<std::string> objectsWithDestructors(const std::string& body, const std::set<std::string>& classes) {
    std::vector<std::string> found;
    // The two literals join into one pattern. The closing \b keeps longer names out:
    // std::string_view does not match "string", because an underscore counts as part of the word.
    const std::regex standard(R"(std::(string|vector|map|unordered_map|set|list|deque|unique_ptr|shared_ptr|)"
                              R"(function|[io]?stringstream|lock_guard|unique_lock)\b)");
    for (std::sregex_iterator at(body.begin(), body.end(), standard), end; at != end; ++at) found.push_back(at->str());
    for (const std::string& name : classes) {
        if (name == "ErrorTrap") continue;
        // The bare name is enough, wherever it stands in the body; the \b on both sides keeps it
        // from matching inside a longer name. A class is reported once for each body, a standard
        // type once for each mention.
        if (std::regex_search(body, std::regex("\\b" + name + "\\b"))) found.push_back(name);
    }
    return found;
}

// Tries the helpers on small made-up bodies first, since a check that found nothing at all would
// let the test over the real sources pass.
TEST(ServerCallShape, TheCheckFindsObjectsWithDestructors) {
    const std::set<std::string> classes = {"ErrorTrap", "TightUnpacking"};
    EXPECT_TRUE(objectsWithDestructors("{ x11::ErrorTrap trap; XSync(d, False); trap.failed(); }", classes).empty());
    EXPECT_TRUE(objectsWithDestructors("{ created = glXCreatePbuffer(d, c, a); std::size_t n = 0; }", classes).empty());
    EXPECT_EQ(objectsWithDestructors("{ std::string name = XGetAtomName(d, a); }", classes).size(), 1u);
    EXPECT_EQ(objectsWithDestructors("{ TightUnpacking unpacking; glBitmap(0, 0, 0, 0, 0, 0, b); }", classes).size(),
              1u);
    // One call with nested braces and one bare declaration: a single body must come back, complete
    // to its outer '}'.
    const auto bodies = serverCallBodies("if (!x11::callServer([&] { a(); if (b) { c(); } })) return; "
                                         "bool callServer(Call call);");
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], "{ a(); if (b) { c(); } }");
}

TEST(ServerCallShape, NoServerCallHoldsAnObjectWithADestructor) {
    const fs::path layer = fs::path(CALORITH_SOURCE_DIR) / "platform" / "linux";
    std::vector<fs::path> files = sources(layer);
    // Classes are gathered from both folders, because a call in the layer may also hold an object
    // of an emulation class; only the layer's own files are searched for calls.
    const std::vector<fs::path> emulation = sources(fs::path(CALORITH_SOURCE_DIR) / "emulation");
    std::vector<fs::path> all = files;
    all.insert(all.end(), emulation.begin(), emulation.end());
    const std::set<std::string> classes = classesWithDestructors(all);
    // An empty set of classes would make the search below pass without checking them, so one known
    // name has to be there.
    ASSERT_TRUE(classes.count("ErrorTrap")) << "the layer's classes were not read";
    std::size_t calls = 0;
    for (const fs::path& file : files) {
        for (const std::string& body : serverCallBodies(contents(file))) {
            ++calls;
            // Does not stop at the first finding, so one run lists every object together with its
            // file and the whole body.
            for (const std::string& object : objectsWithDestructors(body, classes))
                ADD_FAILURE() << fs::relative(file, layer).string() << ": a server call holds a " << object << ":\n"
                              << body;
        }
    }
    // A floor, not an exact count: if callServer were renamed or the bodies no longer recognised,
    // the loop would find nothing and pass in silence.
    EXPECT_GE(calls, 30u) << "the server calls were not read";
}

}  // namespace
