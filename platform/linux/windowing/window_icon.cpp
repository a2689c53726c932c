#include "platform/linux/windowing/window_icon.h"

#include <algorithm>
#include <cmath>

namespace windowIcon {
namespace {

const double pi = 3.14159265358979323846;

// Heat in [0, 1] at a point: u across (-1 left to 1 right), t up (0 at the
// bottom edge, 1 at the top). Three tongues rise from a hot bed.
double heatAt(double u, double t) {
    const double tongues = 0.78 - 0.3 * std::fabs(u) + 0.14 * std::cos(3.0 * pi * u);
    if (t >= tongues) return 0.0;
    return std::pow(1.0 - t / tongues, 1.6);
}

// The display pass's palette: red rises over the lower half of the heat,
// green follows red squared, blue stays dark.
std::uint32_t paletteColour(double heat) {
    const double red = std::min(2.0 * heat, 1.0);
    const double green = red * red;
    const auto channel = [](double value) { return std::uint32_t(std::lround(value * 255.0)); };
    return 0xFF000000u | (channel(red) << 16) | (channel(green) << 8);
}

}  // namespace

std::vector<std::uint32_t> argbPixels() {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(std::size_t(size) * size);
    for (int y = 0; y < size; ++y) {
        const double t = (size - 1 - y + 0.5) / size;
        for (int x = 0; x < size; ++x) {
            const double u = (x + 0.5) / size * 2.0 - 1.0;
            pixels.push_back(paletteColour(heatAt(u, t)));
        }
    }
    return pixels;
}

}  // namespace windowIcon
