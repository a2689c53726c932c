// Writes the window's icon as the PNG file the desktop entry names:
// icon_png OUTPUT. The pixels go uncompressed (stored deflate blocks), so
// no compression library is needed.
#include "platform/linux/windowing/window_icon.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace desktop {
namespace {

using Bytes = std::vector<unsigned char>;

std::uint32_t crc32(const Bytes& data, std::size_t from) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < data.size(); ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::uint32_t adler32(const Bytes& data) {
    std::uint32_t a = 1, b = 0;
    for (unsigned char byte : data) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

void appendBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back((unsigned char)(value >> shift));
}

void appendChunk(Bytes& out, const char* type, const Bytes& body) {
    appendBigEndian(out, std::uint32_t(body.size()));
    const std::size_t typeStart = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    appendBigEndian(out, crc32(out, typeStart));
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

Bytes zlibStored(const Bytes& data) {
    Bytes out = {0x78, 0x01};
    const std::size_t largestBlock = 65535;
    std::size_t at = 0;
    do {
        const std::size_t length = std::min(largestBlock, data.size() - at);
        const bool last = at + length == data.size();
        out.push_back(last ? 1 : 0);
        out.push_back((unsigned char)(length & 0xFF));
        out.push_back((unsigned char)(length >> 8));
        out.push_back((unsigned char)(~length & 0xFF));
        out.push_back((unsigned char)((~length >> 8) & 0xFF));
        out.insert(out.end(), data.begin() + long(at), data.begin() + long(at + length));
        at += length;
    } while (at < data.size());
    appendBigEndian(out, adler32(data));
    return out;
}

Bytes png(const std::vector<std::uint32_t>& pixels, int width, int height) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    appendBigEndian(header, std::uint32_t(width));
    appendBigEndian(header, std::uint32_t(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", zlibStored(scanlines(pixels, width)));
    appendChunk(out, "IEND", {});
    return out;
}

}  // namespace
}  // namespace desktop

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    const desktop::Bytes file = desktop::png(windowIcon::argbPixels(), windowIcon::size, windowIcon::size);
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
