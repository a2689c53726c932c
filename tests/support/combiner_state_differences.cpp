/*
 * Lists where two combiner states disagree. differences walks both states in a fixed order, and
 * Comparison breaks each portion and input down until field compares single values and appends a
 * line for a mismatch. The lines gather in one vector that differences owns and returns, so their
 * order is that of the walk.
 */
#include "tests/support/combiner_state_differences.h"

#include <cstdio>

namespace combiner_model {

namespace {

// Portions use the first four names, the final combiner all seven.
const char* const variableNames[7] = {"A", "B", "C", "D", "E", "F", "G"};

// Holds a reference to the caller's vector, which must outlive it. Its methods take actual before
// expected, the reverse of differences; both arguments have the same type, so a swap would compile
// and merely mislabel the output.
class Comparison {
public:
    explicit Comparison(std::vector<std::string>& found) : found(found) {}

    // One double parameter serves every kind of field, because GLenum, int, bool and float values
    // all convert to double exactly. The comparison therefore has no tolerance. asEnum only picks
    // the format: hexadecimal for GL names, so 2 against 1 reads "2, expected 1" for a plain
    // count.
    void field(const std::string& name, double actual, double expected, bool asEnum) {
        if (actual == expected) return;
        char line[256];
        if (asEnum) {
            std::snprintf(line, sizeof line, "%s: 0x%x, expected 0x%x", name.c_str(), unsigned(actual),
                          unsigned(expected));
        } else {
            std::snprintf(line, sizeof line, "%s: %g, expected %g", name.c_str(), actual, expected);
        }
        found.push_back(line);
    }

    void input(const std::string& name, const Input& actual, const Input& expected) {
        field(name + " input", actual.input, expected.input, true);
        field(name + " mapping", actual.mapping, expected.mapping, true);
        field(name + " component usage", actual.componentUsage, expected.componentUsage, true);
    }

    void portion(const std::string& name, const Portion& actual, const Portion& expected) {
        for (int v = 0; v < 4; ++v) input(name + " " + variableNames[v], actual.variables[v], expected.variables[v]);
        field(name + " abOutput", actual.abOutput, expected.abOutput, true);
        field(name + " cdOutput", actual.cdOutput, expected.cdOutput, true);
        field(name + " sumOutput", actual.sumOutput, expected.sumOutput, true);
        field(name + " scale", actual.scale, expected.scale, true);
        field(name + " bias", actual.bias, expected.bias, true);
        field(name + " abDotProduct", actual.abDotProduct, expected.abDotProduct, false);
        field(name + " cdDotProduct", actual.cdDotProduct, expected.cdDotProduct, false);
        field(name + " muxSum", actual.muxSum, expected.muxSum, false);
    }

private:
    std::vector<std::string>& found;
};

}  // namespace

std::vector<std::string> differences(const State& expected, const State& actual) {
    std::vector<std::string> found;
    Comparison compare(found);
    compare.field("general combiners", actual.generalCombiners, expected.generalCombiners, false);
    compare.field("colour sum clamp", actual.colorSumClamp, expected.colorSumClamp, false);
    for (int c = 0; c < 2; ++c) {
        for (int component = 0; component < 4; ++component) {
            compare.field("constant colour " + std::to_string(c) + " component " + std::to_string(component),
                          actual.constantColor[c][component], expected.constantColor[c][component], false);
        }
    }
    // Goes through all stages whatever the general combiner count, so a difference in a stage that
    // shade would not run is reported as well.
    for (int s = 0; s < STAGES; ++s) {
        const std::string stage = "stage " + std::to_string(s);
        compare.portion(stage + " rgb", actual.stages[s].rgb, expected.stages[s].rgb);
        compare.portion(stage + " alpha", actual.stages[s].alpha, expected.stages[s].alpha);
    }
    for (int v = 0; v < 7; ++v) {
        compare.input(std::string("final ") + variableNames[v], actual.finalInputs[v], expected.finalInputs[v]);
    }
    return found;
}

}  // namespace combiner_model
