// The values the program generator reasons about: a quantity in 255ths held
// exactly as numerator / denominator, the numerator a whole number given as
// GLSL code or as a known constant, with the range the numerator can take.
// Knowing constants and ranges lets the generator leave out roundings that
// cannot round and clamps that cannot clamp.
#pragma once

#include <string>
#include <vector>

namespace emulation {

struct Interval {
    double lo = 0;
    double hi = 0;
};

Interval operator+(const Interval& a, const Interval& b);
Interval operator*(const Interval& a, const Interval& b);
Interval operator*(const Interval& a, double factor);
Interval unite(const Interval& a, const Interval& b);

struct Exact {
    std::string code;  // empty: the numerator is `constant`
    double constant = 0;
    double denominator = 1;
    Interval range;  // of the numerator
    // When set, a vec3 of 0s and 1s, and the numerator is 255 times it: a
    // product with this value is exact without a rounding.
    std::string unitFactors;
    int unitOnes = 0;  // how many of unitFactors are 1

    bool known() const { return code.empty(); }
    static Exact number(double numerator, double denominator = 1);
    static Exact variable(const std::string& code, const Interval& range, double denominator = 1);
    // The whole 255ths (r, g, b), each 0 or 255, as a vec3.
    static Exact unitVector(const int levels[3]);
};

// GLSL text for a float constant, and for a constant of the given type ("float" or "vec3").
std::string literal(double value);
std::string typedLiteral(double value, const std::string& type);

// a * b / 255, component by component, or the dot product of the vectors
// a and b over 255 splatted to a vec3 when dot is set.
Exact product(const Exact& a, const Exact& b, bool dot);

// The numerator of x over a denominator that is a multiple of x's, as GLSL code.
std::string numeratorOver(const Exact& x, double denominator, const std::string& type);
Interval rangeOver(const Exact& x, double denominator);

// The least common multiple of two whole denominators.
double commonDenominator(double a, double b);
double commonDenominator(const std::vector<Exact>& terms);

// The sum of the terms as one value over the denominator (a multiple of each term's).
Exact sumOver(const std::vector<Exact>& terms, double denominator, const std::string& type);
// first where spare0's alpha is below one half, second elsewhere, over the denominator.
Exact muxOver(const Exact& first, const Exact& second, double denominator, const std::string& type);

// round(t / denominator), halves up, of a numerator t (a multiple of a half)
// with range `range`, clamped to [-255, 255]. `whole` says t is a whole number.
struct Rounded {
    std::string code;
    Interval range;  // of the result, in 255ths
};
Rounded roundedToLevels(const std::string& t, const Interval& range, double denominator, bool whole);

// The same rounding of a known numerator, done here.
double roundLevels(double t, double denominator);

}  // namespace emulation
