/*
 * Collects the texts that errorLog.logError calls can give by parsing the sources as text. The
 * scan lists the source files in sorted order, blanks their comments, finds each call and splits
 * its arguments. A literal message is taken as it stands or has its first "%s" filled in, and
 * other expressions are looked up in a small table of known sources. Calls that yield no text are
 * listed as unknown. The matcher then turns such a message into a pattern for a log line.
 */
#include "tests/support/logged_errors.h"

#include "tests/support/program_run.h"

#include <algorithm>
#include <filesystem>
#include <regex>

namespace testing_support {

namespace {

namespace fs = std::filesystem;

bool skippedFolder(const fs::path& folder) {
    static const std::vector<std::string> notTheProgram = {"tests", "bench", "tools", "docs", "cmake"};
    const std::string name = folder.filename().string();
    // This test is applied at every depth, not only to top folders. A CMakeCache.txt marks a build
    // tree whatever its name is.
    return name.empty() || name[0] == '.' ||
           std::find(notTheProgram.begin(), notTheProgram.end(), name) != notTheProgram.end() ||
           fs::exists(folder / "CMakeCache.txt");
}

std::vector<fs::path> programSources(const fs::path& root) {
    std::vector<fs::path> sources;
    for (const fs::directory_entry& top : fs::directory_iterator(root)) {
        // Files lying directly in the root are passed over, since only folders are entered.
        if (!top.is_directory() || skippedFolder(top.path())) continue;
        for (auto entry = fs::recursive_directory_iterator(top.path()); entry != fs::recursive_directory_iterator();
             ++entry) {
            if (entry->is_directory() && skippedFolder(entry->path())) {
                // Without this call the iterator would still go down into the skipped folder on
                // its next step.
                entry.disable_recursion_pending();
                continue;
            }
            const std::string extension = entry->path().extension().string();
            if (extension == ".cpp" || extension == ".h" || extension == ".inc") sources.push_back(entry->path());
        }
    }
    // Directory iteration has no set order, so sorting makes the scan's results come out alike on
    // each run.
    std::sort(sources.begin(), sources.end());
    return sources;
}

// The code with its comments blanked, line breaks kept.
std::string withoutComments(const std::string& text) {
    // Characters are overwritten and none removed, so a position in the result is the same
    // position in the file and lineAt counts the right line.
    std::string code = text;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] == '"' || code[i] == '\'') {
            const char quote = code[i];
            for (++i; i < code.size() && code[i] != quote; ++i) {
                // The character after a backslash is skipped, so an escaped quote does not end the
                // literal.
                if (code[i] == '\\') ++i;
            }
        } else if (code.compare(i, 2, "//") == 0) {
            for (; i < code.size() && code[i] != '\n'; ++i) code[i] = ' ';
        } else if (code.compare(i, 2, "/*") == 0) {
            for (; i < code.size() && code.compare(i, 2, "*/") != 0; ++i) {
                if (code[i] != '\n') code[i] = ' ';
            }
            // The loop stops on the closing mark, which is blanked here. A comment that never
            // closes runs to the end and has none.
            if (i < code.size()) code[i] = code[i + 1] = ' ';
        }
    }
    return code;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

// The text of a string literal's body, escapes resolved.
std::string unescaped(const std::string& body) {
    std::string text;
    for (std::size_t i = 0; i < body.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (body[i] != '\\' || i + 1 == body.size()) {
            text += body[i];
            continue;
        }
        const char escaped = body[++i];
        // Only n and t stand for another character. Any other escaped character stands for itself,
        // such as a quote or a backslash.
        text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
    }
    return text;
}

// An argument made of adjacent string literals, or false.
bool literalText(const std::string& argument, std::string& text) {
    // The whole argument has to be literals with white space between them, so "a" + b is refused.
    // On refusal text is left untouched.
    static const std::regex literals(R"(\s*("(?:[^"\\]|\\.)*"\s*)+)");
    if (!std::regex_match(argument, literals)) return false;
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    text.clear();
    for (auto found = std::sregex_iterator(argument.begin(), argument.end(), literal); found != std::sregex_iterator();
         ++found) {
        // Neighbouring literals join as the compiler joins them: "ab" "cd" gives abcd.
        text += unescaped((*found)[1]);
    }
    return true;
}

// The arguments of the call whose opening parenthesis is at `open`.
std::vector<std::string> argumentsAt(const std::string& code, std::size_t open) {
    // The list starts with one empty argument, so arguments[0] exists even for a call without any.
    std::vector<std::string> arguments(1);
    int depth = 0;
    for (std::size_t i = open + 1; i < code.size(); ++i) {
        const char c = code[i];
        // A literal is copied whole, so a comma or bracket in it neither splits an argument nor
        // changes the depth.
        if (c == '"' || c == '\'') {
            const std::size_t start = i;
            for (++i; i < code.size() && code[i] != c; ++i) {
                if (code[i] == '\\') ++i;
            }
            arguments.back() += code.substr(start, i - start + 1);
            continue;
        }
        // This comes before the depth is counted, so the parenthesis that closes the call ends the
        // loop. In ("x", f(a, b)) the inner comma is at depth 1, which leaves two arguments: "x"
        // and f(a, b).
        if (depth == 0 && c == ')') break;
        if (depth == 0 && c == ',') {
            arguments.emplace_back();
            continue;
        }
        if (c == '(' || c == '{' || c == '[') ++depth;
        if (c == ')' || c == '}' || c == ']') --depth;
        arguments.back() += c;
    }
    for (std::string& argument : arguments) argument = trimmed(argument);
    return arguments;
}

std::vector<std::string> allMatches(const std::string& code, const std::regex& pattern, int group) {
    std::vector<std::string> found;
    for (auto match = std::sregex_iterator(code.begin(), code.end(), pattern); match != std::sregex_iterator();
         ++match) {
        found.push_back(unescaped((*match)[group]));
    }
    return found;
}

// Where the texts of a call that does not spell its message out come from:
// an argument or a value for "%s", by the expression the call hands over.
struct TextSource {
    const char* file;
    // Compared as text with the trimmed argument, so it must be spelled just as the call spells
    // it.
    const char* expression;
    std::vector<std::string> (*texts)(const std::string& code);
};

// In these patterns each pair of quotes encloses one capture group, and the table below picks the
// group by number. A failCreate call matches only if a single literal is its whole argument.
const std::regex failCreateCalls(R"(\bfailCreate\(\s*"((?:[^"\\]|\\.)*)\"\s*\))");
const std::regex errorTextRows(R"re(\{\s*GL_\w+\s*,\s*"((?:[^"\\]|\\.)*)"\s*,\s*"((?:[^"\\]|\\.)*)"\s*\})re");
// The group is the rest of the function's name after SetUp: bool SetUpAbc( gives Abc.
const std::regex extensionSetUps(R"(\bbool\s+SetUp(\w+)\s*\()");

// A call whose message is neither a literal nor listed here for its file ends up among the unknown
// ones. A "%s" with no row just stays in the message.
const TextSource textSources[] = {
    {"framework/gl_window.cpp", "message",
     [](const std::string& code) { return allMatches(code, failCreateCalls, 1); }},
    {"framework/gl_error_check.cpp", "text.name",
     [](const std::string& code) { return allMatches(code, errorTextRows, 1); }},
    {"framework/gl_error_check.cpp", "text.explanation",
     [](const std::string& code) { return allMatches(code, errorTextRows, 2); }},
    {"gl/extensions.cpp", "extension", [](const std::string& code) { return allMatches(code, extensionSetUps, 1); }},
};

const TextSource* sourceOf(const std::string& file, const std::string& expression) {
    for (const TextSource& source : textSources) {
        if (file == source.file && expression == source.expression) return &source;
    }
    return nullptr;
}

// The message with its first "%s" given each of the values the call can
// hand it, when the sources tell them.
std::vector<std::string> filledIn(const std::string& format, const std::vector<std::string>& arguments,
                                  const std::string& file, const std::string& code) {
    const std::size_t conversion = format.find("%s");
    // With no "%s" or no value the format is the message. An unfilled "%s" is kept on purpose of
    // matching: messageGives lets any text stand there.
    if (conversion == std::string::npos || arguments.size() < 2) return {format};
    const TextSource* source = sourceOf(file, arguments[1]);
    if (!source) return {format};
    std::vector<std::string> messages;
    // If the source yields no values the list stays empty, and scanFile then reports the call as
    // unknown.
    for (const std::string& value : source->texts(code)) {
        messages.push_back(format.substr(0, conversion) + value + format.substr(conversion + 2));
    }
    return messages;
}

int lineAt(const std::string& code, std::size_t position) {
    return 1 + int(std::count(code.begin(), code.begin() + std::ptrdiff_t(position), '\n'));
}

void scanFile(const std::string& file, const std::string& code, ErrorMessageScan& scan) {
    static const std::string call = "errorLog.logError(";
    for (std::size_t at = code.find(call); at != std::string::npos; at = code.find(call, at + 1)) {
        const std::string place = file + ":" + std::to_string(lineAt(code, at));
        // The search text ends with the opening parenthesis, so its last character is where
        // argumentsAt has to start.
        const std::vector<std::string> arguments = argumentsAt(code, at + call.size() - 1);
        std::string format;
        std::vector<std::string> messages;
        if (literalText(arguments[0], format)) {
            messages = filledIn(format, arguments, file, code);
        } else if (const TextSource* source = sourceOf(file, arguments[0])) {
            messages = source->texts(code);
        }
        if (messages.empty()) scan.unknown.push_back(place + ": logError(" + arguments[0] + ")");
        for (const std::string& message : messages) scan.messages.push_back({place, message});
    }
}

}  // namespace

ErrorMessageScan scanErrorMessages(const std::string& sourceRoot) {
    ErrorMessageScan scan;
    for (const fs::path& source : programSources(sourceRoot)) {
        // The relative path with forward slashes is the form in which the table of text sources
        // names its files.
        const std::string file = fs::relative(source, sourceRoot).generic_string();
        scanFile(file, withoutComments(readFile(source.string())), scan);
    }
    return scan;
}

bool messageGives(const std::string& message, const std::string& logLine) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    std::string pattern;
    std::size_t from = 0;
    // Each step passes over two characters, the percent sign and the one after it. A percent sign
    // not followed by s or d stays in the literal part.
    for (std::size_t at = message.find('%'); at != std::string::npos; at = message.find('%', at + 2)) {
        if (at + 1 >= message.size() || (message[at + 1] != 's' && message[at + 1] != 'd')) continue;
        // The text between conversions is escaped so that its punctuation matches only itself:
        // "Size (%d)" becomes the pattern Size \(.*\).
        pattern += std::regex_replace(message.substr(from, at - from), special, R"(\$&)") + ".*";
        from = at + 2;
    }
    pattern += std::regex_replace(message.substr(from), special, R"(\$&)");
    // regex_match needs the whole line to fit, so extra text before or after the message is a
    // mismatch.
    return std::regex_match(logLine, std::regex(pattern));
}

}  // namespace testing_support
