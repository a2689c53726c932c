// The files behind screenshots: claiming the first free name of
// screen000.tga to screen999.tga, and the uncompressed 32-bit TGA layout.
#pragma once

#include <cstddef>
#include <cstdio>

const std::size_t screenshotNameSize = 16;

enum class NameClaim {
    created,       // the file now exists, empty, and is open for writing
    cannotCreate,  // nothing exists under the name, but it cannot be created
    allTaken       // something exists under every one of the 1000 names
};

// Tries the names in turn and creates the first under which nothing at all
// exists: an existing file (readable or not), directory or link, even a
// dangling one, is never opened, replaced or followed. On `created`, `file`
// is the open file; on `cannotCreate` it is null. `name` holds the name
// chosen, or is empty when all are taken.
NameClaim claimScreenshotFile(char (&name)[screenshotNameSize], std::FILE*& file);

// RGBA to BGRA in place, the order the TGA format stores.
void swapRedAndBlue(unsigned char* pixels, std::size_t pixelCount);

// The 18-byte header of a type 2, 32 bits per pixel image with its origin
// at the lower left, then the rows bottom first as given.
void writeTgaImage(std::FILE* file, int width, int height, const unsigned char* bgraPixels);
