/*
 * Does arithmetic on fractions whose numerator is either a known number or shader code, in levels
 * where 255 stands for 1.0. Products and sums fold what is known and write GLSL for the rest,
 * carrying a range for the numerator along. Terms are brought to a common denominator before they
 * are added or selected, and roundedToLevels finally turns a numerator into whole levels. The
 * ranges let it leave out clamps that cannot take effect.
 */
#include "emulation/exact_value.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <locale>
#include <numeric>
#include <sstream>

namespace emulation {

Interval operator+(const Interval& a, const Interval& b) { return {a.lo + b.lo, a.hi + b.hi}; }

// With signs mixed, any corner can be the extreme: [-1, 2] times [3, 4] has corners -3, -4, 6 and
// 8, which gives [-4, 8].
Interval operator*(const Interval& a, const Interval& b) {
    const double corners[4] = {a.lo * b.lo, a.lo * b.hi, a.hi * b.lo, a.hi * b.hi};
    return {*std::min_element(corners, corners + 4), *std::max_element(corners, corners + 4)};
}

// A negative factor swaps the ends: [1, 2] times -3 is [-6, -3].
Interval operator*(const Interval& a, double factor) {
    return factor >= 0 ? Interval{a.lo * factor, a.hi * factor} : Interval{a.hi * factor, a.lo * factor};
}

Interval unite(const Interval& a, const Interval& b) { return {std::min(a.lo, b.lo), std::max(a.hi, b.hi)}; }

Exact Exact::number(double numerator, double denominator) {
    Exact value;
    value.constant = numerator;
    value.denominator = denominator;
    value.range = {numerator, numerator};
    return value;
}

Exact Exact::variable(const std::string& code, const Interval& range, double denominator) {
    Exact value;
    value.code = code;
    value.denominator = denominator;
    value.range = range;
    return value;
}

// Each level must be 0 or 255, as the integer division below makes factors of 0 or 1. Levels 255,
// 0, 255 give the factors vec3(1.0, 0.0, 1.0) and a unitOnes of 2.
Exact Exact::unitVector(const int levels[3]) {
    std::string numerator = "vec3(";
    std::string factors = "vec3(";
    for (int i = 0; i < 3; ++i) {
        numerator += literal(levels[i]) + (i < 2 ? ", " : ")");
        factors += literal(levels[i] / 255) + (i < 2 ? ", " : ")");
    }
    Exact value = variable(numerator, {0, 255});
    value.unitFactors = factors;
    value.unitOnes = (levels[0] == 255) + (levels[1] == 255) + (levels[2] == 255);
    return value;
}

// A stream in the classic locale, unlike printf, never reads the program's
// locale: under a comma-decimal one the program still gets "0.5", which
// GLSL can parse. ("%.1f" for whole numbers, "%.9g" for the others.)
std::string literal(double value) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    // Whole numbers keep a decimal point, as in "255.0", so that GLSL reads them as floats and not
    // as integers.
    if (value == std::floor(value) && std::fabs(value) < 1e9) {
        text << std::fixed << std::setprecision(1) << value;
    } else {
        text << std::setprecision(9) << value;
    }
    return text.str();
}

std::string typedLiteral(double value, const std::string& type) {
    return type == "float" ? literal(value) : type + "(" + literal(value) + ")";
}

namespace {

// Skips a multiplication by 1 and writes -1 as a sign. Code returned unchanged gets no
// parentheses, so it must already hold together inside a larger expression.
std::string times(double factor, const std::string& code) {
    if (factor == 1) return code;
    if (factor == -1) return "(-" + code + ")";
    return "(" + literal(factor) + " * " + code + ")";
}

// A known factor k / d times the unknown x, over 255: exact whenever k is a multiple of 255.
Exact knownTimes(const Exact& k, const Exact& x, bool dot) {
    const std::string numerator = dot ? "dot(" + x.code + ", vec3(1.0))" : x.code;
    const Interval range = dot ? x.range * 3.0 : x.range;
    // With both denominators 1, a k of 510 becomes the factor 2 over 1, while a k of 128 stays 128
    // over 255. Cancelling the 255 keeps the numerators small.
    const double multiple = k.constant / 255;
    const bool whole = multiple == std::floor(multiple);
    const double factor = whole ? multiple : k.constant;
    const double denominator = k.denominator * x.denominator * (whole ? 1 : 255);
    std::string code = times(factor, numerator);
    if (dot) code = "vec3(" + code + ")";
    return Exact::variable(code, range * factor, denominator);
}

// x times a vector of 0s and 1s: x itself or 0 in each component.
Exact unitTimes(const Exact& unit, const Exact& x, bool dot) {
    if (!dot) {
        // The 255 in the vector cancels the product's 255, so x keeps its denominator. Zero joins
        // the range because a component may be masked out.
        return Exact::variable("(" + x.code + " * " + unit.unitFactors + ")", unite(x.range, {0, 0}), x.denominator);
    }
    // The sum has unitOnes terms: two ones and an x in [0, 255] give [0, 510].
    return Exact::variable("vec3(dot(" + x.code + ", " + unit.unitFactors + "))",
                           unite(x.range * static_cast<double>(unit.unitOnes), {0, 0}), x.denominator);
}

}  // namespace

Exact product(const Exact& a, const Exact& b, bool dot) {
    // Zero is tested first, so that a term with a zero factor leaves no code behind.
    if ((a.known() && a.constant == 0) || (b.known() && b.constant == 0)) return Exact::number(0);
    const double denominator = a.denominator * b.denominator * 255;
    // A known value is the same in each component, so its dot product is three times the plain
    // one. Levels 255 and 255 over 1 give 65025 over 255, which is 255 levels again.
    if (a.known() && b.known()) return Exact::number(a.constant * b.constant * (dot ? 3 : 1), denominator);
    if (a.known()) return knownTimes(a, b, dot);
    if (b.known()) return knownTimes(b, a, dot);
    if (!a.unitFactors.empty()) return unitTimes(a, b, dot);
    if (!b.unitFactors.empty()) return unitTimes(b, a, dot);
    const std::string code = dot ? "vec3(dot(" + a.code + ", " + b.code + "))" : "(" + a.code + " * " + b.code + ")";
    return Exact::variable(code, a.range * b.range * (dot ? 3.0 : 1.0), denominator);
}

// Rewrites the numerator for another denominator: an x over 1 asked for over 255 becomes 255.0 *
// x. The new denominator should be a multiple of the old one, so that the factor is whole.
std::string numeratorOver(const Exact& x, double denominator, const std::string& type) {
    const double factor = denominator / x.denominator;
    if (x.known()) return typedLiteral(x.constant * factor, type);
    return times(factor, x.code);
}

Interval rangeOver(const Exact& x, double denominator) { return x.range * (denominator / x.denominator); }

// Denominators must be whole numbers, as the casts drop any fraction. For 1 and 255 the result is
// 255.
double commonDenominator(double a, double b) {
    return static_cast<double>(std::lcm(static_cast<long>(a), static_cast<long>(b)));
}

double commonDenominator(const std::vector<Exact>& terms) {
    double denominator = 1;
    for (const Exact& term : terms) denominator = commonDenominator(denominator, term.denominator);
    return denominator;
}

// Gathers the known terms into one literal and joins the others as code. Over 255, a known 255
// over 1 and an unknown x over 255 give "(x + 65025.0)".
Exact sumOver(const std::vector<Exact>& terms, double denominator, const std::string& type) {
    double knownPart = 0;
    std::string code;
    Interval range;
    int unknown = 0;
    for (const Exact& term : terms) {
        if (term.known()) {
            knownPart += term.constant * (denominator / term.denominator);
        } else {
            code += (code.empty() ? "" : " + ") + numeratorOver(term, denominator, type);
            range = range + rangeOver(term, denominator);
            ++unknown;
        }
    }
    if (!unknown) return Exact::number(knownPart, denominator);
    if (knownPart != 0) code += " + " + literal(knownPart);
    // A single unknown term needs no parentheses of its own; a sum does, as callers may multiply
    // it.
    if (unknown > 1 || knownPart != 0) code = "(" + code + ")";
    return Exact::variable(code, range + Interval{knownPart, knownPart}, denominator);
}

// The choice is made in the shader, where a level of 127 in sp0.a takes the first and 128 the
// second, so the range must cover both.
Exact muxOver(const Exact& first, const Exact& second, double denominator, const std::string& type) {
    const std::string code = "(sp0.a < 127.5 ? " + numeratorOver(first, denominator, type) + " : " +
                             numeratorOver(second, denominator, type) + ")";
    return Exact::variable(code, unite(rangeOver(first, denominator), rangeOver(second, denominator)), denominator);
}

// Computes for a number what roundedToLevels writes as code: clamp to 255 levels either way, then
// round with halves going up. A t of 1 over 2 gives (2 + 2) / 4 = 1.
double roundLevels(double t, double denominator) {
    const double limit = 255 * denominator;
    const double clamped = std::clamp(t, -limit, limit);
    // Twice the numerator is whole: exact floor((2t + d) / 2d).
    const long twice = std::lround(2 * clamped);
    const long d = std::lround(denominator);
    long quotient = (twice + d) / (2 * d);
    // Integer division cuts toward zero, but a floor is wanted. For t = -3 over 4, (-6 + 4) / 8
    // gives 0 with a remainder, and the step down makes it -1.
    if ((twice + d) % (2 * d) != 0 && twice + d < 0) --quotient;
    return static_cast<double>(quotient);
}

// floor(t / d + 1/2 + 1/(4d)): t / d lies on a grid of half-steps of 1/d, so the
// quarter step keeps the sum that far from any whole number.
Rounded roundedToLevels(const std::string& t, const Interval& range, double denominator, bool whole) {
    const double limit = 255 * denominator;
    std::string clamped = "(" + t + ")";
    // Each clamp is written only where the range can pass that limit.
    if (range.lo < -limit) clamped = "max(" + clamped + ", " + literal(-limit) + ")";
    if (range.hi > limit) clamped = "min(" + clamped + ", " + literal(limit) + ")";
    Rounded result;
    // Rounding never reverses order, so the rounded ends bound each rounded value between them.
    result.range = {roundLevels(range.lo, denominator), roundLevels(range.hi, denominator)};
    // Whole numerators over 1 are levels already and need no rounding.
    if (denominator == 1 && whole) {
        result.code = clamped;
    } else if (denominator == 1) {
        // Here t may be a half: 1.5 gives floor(2.25) = 2, and 1.0 gives floor(1.75) = 1.
        result.code = "floor(" + clamped + " + 0.75)";
    } else {
        // Over 255, a t of 127.5 is half a level and gives floor(1.00098) = 1, while 127 gives
        // floor(0.99902) = 0. The extra quarter step absorbs small float errors at exact halves.
        result.code =
            "floor(" + clamped + " * " + literal(1 / denominator) + " + " + literal(0.5 + 0.25 / denominator) + ")";
    }
    return result;
}

}  // namespace emulation
