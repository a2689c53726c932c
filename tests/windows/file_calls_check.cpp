// The screenshot files and the log on a platform's own file calls: the
// Windows build's, built with the real platform headers and run under Wine
// in a fresh folder, the Linux build's, and the web build's, run by node in
// Emscripten's in-memory file system.
// Prints one line per failed check; the exit code is the number of them.
#include "framework/screenshot_file.h"
#include "log/error_log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

int failures = 0;

void check(bool holds, const char* what) {
    if (holds) return;
    std::printf("FAIL: %s\n", what);
    ++failures;
}

std::string contentOf(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeText(const char* name, const char* text) { std::ofstream(name, std::ios::binary) << text; }

std::size_t entryCount() { return std::size_t(std::distance(fs::directory_iterator("."), fs::directory_iterator())); }

const unsigned char pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};

void screenshotsTakeOnlyFreeNames() {
    writeText("screen000.tga", "old");
    char name[screenshotNameSize];
    check(findFreeScreenshotName(name) && std::string(name) == "screen001.tga", "the first free name is taken");
    check(saveTgaFile(name, 2, 1, pixels).saved(), "a screenshot is saved under a free name");
    const std::string saved = contentOf("screen001.tga");
    check(saved.size() == 26 && saved[2] == 2 && saved[12] == 2 && saved[14] == 1 && saved[16] == 32 &&
              saved.substr(18) == std::string(pixels, pixels + 8),
          "the file holds the header and the pixels");
}

// Exclusive creation and a move that never replaces: what the C runtime's
// "wbx" could not promise here.
void anExistingFileIsNeverReplaced() {
    const SaveOutcome outcome = saveTgaFile("screen000.tga", 2, 1, pixels);
    check(outcome.failedStep == SaveStep::naming, "saving onto an existing name fails when naming the file");
    check(std::string(fileErrorReason(outcome.errorCode)) == "the name is taken", "the reason is the taken name");
    check(contentOf("screen000.tga") == "old", "the existing file is kept");
    check(entryCount() == 2, "no temporary file is left");

    char temporary[64];
    temporaryNameFor("screen002.tga", temporary, sizeof temporary);
    writeText(temporary, "keep");
    const SaveOutcome other = saveTgaFile("screen002.tga", 2, 1, pixels);
    check(other.failedStep == SaveStep::none, "an existing temporary file gives way to the next temporary name");
    check(contentOf(temporary) == "keep", "the existing temporary file is kept");
    check(fs::file_size("screen002.tga") == 18 + 2 * 4, "the screenshot is saved whole under its name");
    fs::remove(temporary);
    fs::remove("screen002.tga");
}

// Another program naming its screenshot first under the name this one found
// free: the file goes on to the first name free by then.
void aNameTakenMeanwhileGivesWayToTheNextFreeName() {
    fs::create_directory("taken");
    fs::current_path("taken");
    char name[screenshotNameSize] = "screen000.tga";
    writeText("screen000.tga", "other");
    writeText("screen002.tga", "other");
    check(saveScreenshotFile(name, 2, 1, pixels).saved() && std::string(name) == "screen001.tga",
          "a taken name gives way to the first free one");
    check(contentOf("screen000.tga") == "other", "the other program's file is kept");
    check(fs::file_size("screen001.tga") == 18 + 2 * 4, "the screenshot is saved whole under the free name");
    check(entryCount() == 3, "no temporary file is left");
    for (int number = 3; number < 1000; ++number) {
        char other[screenshotNameSize];
        std::snprintf(other, sizeof other, "screen%03d.tga", number);
        writeText(other, "other");
    }
    std::snprintf(name, sizeof name, "screen000.tga");
    check(saveScreenshotFile(name, 2, 1, pixels).failedStep == SaveStep::choosingName,
          "with every name taken the save fails choosing a name");
    check(entryCount() == 1000, "no temporary file is left when every name is taken");
    fs::current_path("..");
}

void theLogWritesTextLinesAndEchoesErrors() {
    fs::create_directory("log");
    fs::current_path("log");
    ErrorLog log{};
    check(log.open("Error Log.txt"), "the log is emptied");
    log.logInfo("Window Size: (%d, %d)", 320, 240);
    log.logNewLine();
    log.logError("\t%s", "GL_INVALID_ENUM");
    const std::string end = PLATFORM_LINE_END;
    check(contentOf("Error Log.txt") == "<-> Window Size: (320, 240)" + end + end + "<!> \tGL_INVALID_ENUM" + end,
          "records end with the platform's line end");
    fs::remove("Error Log.txt");
    fs::create_directory("Error Log.txt");
    check(!log.open("Error Log.txt"), "a directory at the log's name cannot be opened");
    log.logError("echoed without a log");
    check(fs::is_directory("Error Log.txt") && fs::is_empty("Error Log.txt"), "nothing is written into it");
    fs::current_path("..");
}

#ifndef _WIN32
// Where Windows leaves the answer to the caller's care, the stand-ins for it
// (Linux and the browser, one file layer) answer alike.
void theStandInsAnswerBadArgumentsAlike() {
    check(!DeleteFileA(nullptr) && GetLastError() == ERROR_INVALID_PARAMETER,
          "deleting no name fails with ERROR_INVALID_PARAMETER");
    check(!MoveFileExA(nullptr, "moved", 0) && GetLastError() == ERROR_INVALID_PARAMETER,
          "moving no name fails with ERROR_INVALID_PARAMETER");
    const HANDLE file = CreateFileA("locked", GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    check(file != INVALID_HANDLE_VALUE, "a file to lock is made");
    SetLastError(NO_ERROR);
    check(!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, nullptr) && GetLastError() == ERROR_INVALID_PARAMETER,
          "a lock without its OVERLAPPED fails with ERROR_INVALID_PARAMETER");
    SetLastError(NO_ERROR);
    check(!UnlockFileEx(file, 0, 1, 0, nullptr) && GetLastError() == ERROR_INVALID_PARAMETER,
          "an unlock without its OVERLAPPED fails with ERROR_INVALID_PARAMETER");
    CloseHandle(file);
    fs::remove("locked");
    fs::create_symlink("loop", "loop");
    check(CreateFileA("loop/screen000.tga", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr) ==
                  INVALID_HANDLE_VALUE &&
              GetLastError() == ERROR_CANT_RESOLVE_FILENAME,
          "a folder that links to itself fails with ERROR_CANT_RESOLVE_FILENAME");
    fs::remove("loop");
}
#endif

// One of the programs that write one log at once: it says it is ready,
// waits for the others (at most a minute) and writes its records.
int appendRecords(const char* tag, int count, int writers) {
    writeText((std::string("ready.") + tag).c_str(), "");
    for (int wait = 0; wait < 60000 && entryCount() < std::size_t(writers); ++wait) Sleep(1);
    ErrorLog log{};
    for (int record = 0; record < count; ++record) log.logInfo("%s record %d", tag, record);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "append")
        return appendRecords(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    screenshotsTakeOnlyFreeNames();
    anExistingFileIsNeverReplaced();
    aNameTakenMeanwhileGivesWayToTheNextFreeName();
    theLogWritesTextLinesAndEchoesErrors();
#ifndef _WIN32
    theStandInsAnswerBadArgumentsAlike();
#endif
    std::fflush(stdout);
    return failures;
}
