// The files behind screenshots: the first free name of screen000.tga to
// screen999.tga, and writing the uncompressed 32-bit TGA file so that its
// name only ever holds a complete image.
#pragma once

#include "platform/gl_platform.h"

#include <cstddef>

const std::size_t screenshotNameSize = 16;

// Tries the names in turn and takes the first under which nothing at all
// exists: an existing file (readable or not), directory or link, even a
// dangling one, counts as taken. False, with `name` empty, when all 1000
// are taken.
bool findFreeScreenshotName(char (&name)[screenshotNameSize]);

// The step of saving that failed, with the platform's error code.
// `choosingName`: every one of the 1000 names is taken.
enum class SaveStep { none, choosingName, creation, writing, closing, naming };

struct SaveOutcome {
    SaveStep failedStep;
    DWORD errorCode;
    bool saved() const { return failedStep == SaveStep::none; }
};

// Writes the image under a temporary name beside `name`, created
// exclusively, checks every write and the close, and only then gives it
// `name`, which it never replaces. On any failure the temporary file is
// removed and nothing is left under either name.
SaveOutcome saveTgaFile(const char* name, int width, int height, const unsigned char* bgraPixels);

// The same for a screenshot under the first free name, `name` (found
// beforehand): when another program in the folder has taken it meanwhile,
// the file gets the first name free by then, and `name` says which. It
// fails at `choosingName` only when every name is taken.
SaveOutcome saveScreenshotFile(char (&name)[screenshotNameSize], int width, int height,
                               const unsigned char* bgraPixels);

// The temporary name the image is written under before it gets `name`: the
// first to try (attempt 0), then the others while those are taken.
void temporaryNameFor(const char* name, char* temporary, std::size_t size, int attempt = 0);

// RGBA to BGRA in place, the order the TGA format stores.
void swapRedAndBlue(unsigned char* pixels, std::size_t pixelCount);

// A few words on why a file call failed, for the log.
const char* fileErrorReason(DWORD errorCode);

// What the step did, for the log: "create", "write", "close", "name",
// "choose a name for".
const char* saveStepVerb(SaveStep step);
