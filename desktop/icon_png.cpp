// Writes the window's icon as the PNG file the desktop entry names:
// icon_png OUTPUT. zlib compresses the pixels and gives each chunk its CRC.
#include "platform/linux/windowing/window_icon.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace desktop {
namespace {

using Bytes = std::vector<unsigned char>;

void appendBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back((unsigned char)(value >> shift));
}

// Length, type, body and the CRC of type and body.
void appendChunk(Bytes& out, const char* type, const Bytes& body) {
    appendBigEndian(out, std::uint32_t(body.size()));
    const std::size_t typeStart = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), &out[typeStart], uInt(out.size() - typeStart));
    appendBigEndian(out, std::uint32_t(crc));
}

// Each row: filter type 0, then red, green and blue of each pixel.
Bytes scanlines(const std::vector<std::uint32_t>& pixels, int width) {
    Bytes rows;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (i % std::size_t(width) == 0) rows.push_back(0);
        for (int shift : {16, 8, 0}) rows.push_back((unsigned char)(pixels[i] >> shift));
    }
    return rows;
}

bool deflated(const Bytes& data, Bytes& out) {
    uLongf size = compressBound(uLong(data.size()));
    out.resize(size);
    if (compress2(out.data(), &size, data.data(), uLong(data.size()), Z_BEST_COMPRESSION) != Z_OK) return false;
    out.resize(size);
    return true;
}

bool png(const std::vector<std::uint32_t>& pixels, int width, int height, Bytes& out) {
    Bytes image;
    if (!deflated(scanlines(pixels, width), image)) return false;
    out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    appendBigEndian(header, std::uint32_t(width));
    appendBigEndian(header, std::uint32_t(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", image);
    appendChunk(out, "IEND", {});
    return true;
}

}  // namespace
}  // namespace desktop

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    desktop::Bytes file;
    if (!desktop::png(windowIcon::argbPixels(), windowIcon::size, windowIcon::size, file)) {
        std::fprintf(stderr, "%s: the pixels could not be compressed\n", argv[0]);
        return 1;
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    if (std::fclose(out) != 0 || !written) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
