// An RGBA colour of four floats, laid out so it can be passed wherever an
// array of four floats is read.
#pragma once

struct Color {
    float red;
    float green;
    float blue;
    float alpha;

    Color operator*(float factor) const { return Color{red * factor, green * factor, blue * factor, alpha * factor}; }
    const float* components() const { return &red; }
};

const Color white{1.0f, 1.0f, 1.0f, 1.0f};
