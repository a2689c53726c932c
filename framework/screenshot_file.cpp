/*
 * Saves finished pixels as a TGA file in two stages: the image goes to a temporary file, which is
 * closed and then moved to its real name. Both save functions share the first stage and differ in
 * the second, where a fixed name gets one try and a screenshot may move on to another number. Each
 * result is a step with an error code, and the last two functions turn these into words. The error
 * code is read before any cleanup call can change it.
 */
#include "framework/screenshot_file.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// Numbers 0 to 999 fill the three digits of "screen%03d.tga"; such a name takes 13 characters and
// its terminator, within the 16 of screenshotNameSize.
const int nameCount = 1000;
const int headerSize = 18;

// symlink_status looks at a link itself and not at its target, which is why a dangling link is
// found. A lookup that fails with type none counts as free, leaving the later move to report the
// trouble.
bool somethingExists(const char* name) {
    std::error_code ignored;
    const std::filesystem::file_type type = std::filesystem::symlink_status(name, ignored).type();
    return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none;
}

// A short write can still return success from WriteFile, so the byte count is compared too.
bool writeWhole(HANDLE file, const void* bytes, std::size_t size) {
    DWORD written = 0;
    return WriteFile(file, bytes, static_cast<DWORD>(size), &written, nullptr) && written == size;
}

bool writeImage(HANDLE file, int width, int height, const unsigned char* bgraPixels) {
    // Width and height are stored low byte first in 16 bits, so each must be at most 65535: 1024
    // is 0x0400 and becomes the bytes 0 and 4. The final 0 puts the origin at the lower left, so
    // the first row of pixels is the bottom of the picture.
    const unsigned char header[headerSize] = {0,
                                              0,
                                              2,
                                              0,
                                              0,
                                              0,
                                              0,
                                              0,
                                              0,
                                              0,
                                              0,
                                              0,
                                              static_cast<unsigned char>(width & 0xFF),
                                              static_cast<unsigned char>((width >> 8) & 0xFF),
                                              static_cast<unsigned char>(height & 0xFF),
                                              static_cast<unsigned char>((height >> 8) & 0xFF),
                                              32,
                                              0};
    // Widening before the multiplication keeps the product out of int: 30000 by 20000 pixels need
    // 2,400,000,000 bytes, more than a 32-bit int holds.
    const std::size_t pixelBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    return writeWhole(file, header, sizeof header) && writeWhole(file, bgraPixels, pixelBytes);
}

// The code arrives as an argument, read before DeleteFileA can overwrite the last error. The file
// must be closed by now, as it was opened without sharing. Null means there is nothing to remove.
SaveOutcome failedAt(SaveStep step, DWORD errorCode, const char* temporaryToRemove) {
    if (temporaryToRemove) DeleteFileA(temporaryToRemove);
    return {step, errorCode};
}

}  // namespace

bool findFreeScreenshotName(char (&name)[screenshotNameSize]) {
    for (int number = 0; number < nameCount; ++number) {
        std::snprintf(name, sizeof name, "screen%03d.tga", number);
        if (!somethingExists(name)) return true;
    }
    // The buffer still holds screen999.tga, a taken name, so it is emptied.
    name[0] = '\0';
    return false;
}

// The process id keeps two programs in one folder apart; a file left by a
// process killed while writing holds no screenshot name. An earlier process
// may have had this one's id (a container's programs often do), so a taken
// temporary name gives way to the next of a few others.
void temporaryNameFor(const char* name, char* temporary, std::size_t size, int attempt) {
    // The cast makes the argument match %lu whatever type DWORD is on the platform.
    const unsigned long process = static_cast<unsigned long>(GetCurrentProcessId());
    if (attempt == 0) {
        std::snprintf(temporary, size, "%s.%lu.tmp", name, process);
    } else {
        // For process 1234, screen007.tga gives screen007.tga.1234.tmp first and
        // screen007.tga.1234.1.tmp next. The suffix takes at most 17 characters, so a name of up
        // to 46 fits the callers' 64-byte buffers.
        std::snprintf(temporary, size, "%s.%lu.%d.tmp", name, process, attempt);
    }
}

namespace {

const int temporaryAttempts = 10;

// Creating a file and moving one report an existing name with different codes, so both are
// accepted.
bool nameTaken(DWORD errorCode) { return errorCode == ERROR_FILE_EXISTS || errorCode == ERROR_ALREADY_EXISTS; }

HANDLE createTemporary(const char* name, char (&temporary)[64]) {
    for (int attempt = 0; attempt < temporaryAttempts; ++attempt) {
        temporaryNameFor(name, temporary, sizeof temporary, attempt);
        // CREATE_NEW makes the check and the creation one step, so an existing file is never
        // opened or emptied. Any error but a taken name ends the loop at once, with the last error
        // intact for the caller.
        HANDLE file = CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file != INVALID_HANDLE_VALUE || !nameTaken(GetLastError())) return file;
    }
    return INVALID_HANDLE_VALUE;
}

SaveOutcome writeTemporary(const char* name, int width, int height, const unsigned char* bgraPixels,
                           char (&temporary)[64]) {
    HANDLE file = createTemporary(name, temporary);
    // Null, because the name in the buffer may belong to another process's file, which must not be
    // deleted.
    if (file == INVALID_HANDLE_VALUE) return failedAt(SaveStep::creation, GetLastError(), nullptr);
    if (!writeImage(file, width, height, bgraPixels)) {
        // Saved first, since CloseHandle may change the last error.
        const DWORD error = GetLastError();
        CloseHandle(file);
        return failedAt(SaveStep::writing, error, temporary);
    }
    if (!CloseHandle(file)) return failedAt(SaveStep::closing, GetLastError(), temporary);
    return {SaveStep::none, NO_ERROR};
}

// Another program saving into this folder may have found the same free name
// and named its file first. A name the search still finds free although the
// move found it taken is one this program cannot use: the search would only
// give it back again.
SaveOutcome nameUnderFirstFreeName(const char* temporary, char (&name)[screenshotNameSize]) {
    // Without the replace flag the move fails on an existing name. If screen004.tga was taken
    // meanwhile, the search may yield screen005.tga and the loop tries that; if it yields
    // screen004.tga again, the loop ends with the move's error.
    while (!MoveFileExA(temporary, name, 0)) {
        const DWORD error = GetLastError();
        // The search overwrites name in place, so the old one is copied for the comparison below.
        char taken[screenshotNameSize];
        std::snprintf(taken, sizeof taken, "%s", name);
        if (!nameTaken(error)) return failedAt(SaveStep::naming, error, temporary);
        if (!findFreeScreenshotName(name)) return failedAt(SaveStep::choosingName, error, temporary);
        if (std::strcmp(name, taken) == 0) return failedAt(SaveStep::naming, error, temporary);
    }
    return {SaveStep::none, NO_ERROR};
}

}  // namespace

// The caller chose this name, so a taken one is a failure here and no other is tried.
SaveOutcome saveTgaFile(const char* name, int width, int height, const unsigned char* bgraPixels) {
    char temporary[64];
    const SaveOutcome written = writeTemporary(name, width, height, bgraPixels, temporary);
    if (!written.saved()) return written;
    if (!MoveFileExA(temporary, name, 0)) return failedAt(SaveStep::naming, GetLastError(), temporary);
    return written;
}

SaveOutcome saveScreenshotFile(char (&name)[screenshotNameSize], int width, int height,
                               const unsigned char* bgraPixels) {
    char temporary[64];
    const SaveOutcome written = writeTemporary(name, width, height, bgraPixels, temporary);
    if (!written.saved()) return written;
    // The temporary file keeps the name built from the first choice, even when the image ends up
    // under a later number.
    return nameUnderFirstFreeName(temporary, name);
}

void swapRedAndBlue(unsigned char* pixels, std::size_t pixelCount) {
    // The count is in pixels of four bytes: 10, 20, 30, 255 becomes 30, 20, 10, 255. Green and
    // alpha stay, and a second call restores the first order.
    for (unsigned char* pixel = pixels; pixel != pixels + pixelCount * 4; pixel += 4) {
        const unsigned char red = pixel[0];
        pixel[0] = pixel[2];
        pixel[2] = red;
    }
}

const char* fileErrorReason(DWORD errorCode) {
    switch (errorCode) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "the disk is full";
    case ERROR_ACCESS_DENIED:
        return "access denied";
    case ERROR_WRITE_PROTECT:
        return "the disk is write-protected";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return "the name is taken";
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return "the folder is gone";
    case ERROR_TOO_MANY_OPEN_FILES:
        return "too many open files";
    case ERROR_NOT_ENOUGH_MEMORY:
        return "not enough memory";
    case ERROR_CANT_RESOLVE_FILENAME:
        return "a link is in the way";
    case ERROR_WRITE_FAULT:
        return "the device failed";
    default:
        return "a system error";
    }
}

const char* saveStepVerb(SaveStep step) {
    switch (step) {
    case SaveStep::creation:
        return "create";
    case SaveStep::writing:
        return "write";
    case SaveStep::closing:
        return "close";
    case SaveStep::naming:
        return "name";
    case SaveStep::choosingName:
        return "choose a name for";
    case SaveStep::none:
        break;
    }
    // Reached for none and for a value outside the enum.
    return "save";
}
