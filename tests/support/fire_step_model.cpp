/*
 * Computes one fire step on the CPU: the fuel row becomes row 0, and each other cell is the
 * combiner program's result for four samples of the old field, less its cooling. The new field is
 * built apart from the old, so no cell sees a neighbour already stepped.
 */
#include "tests/support/fire_step_model.h"

namespace fire_testing {

namespace {

// A sample outside the field is the border: 0.
std::uint8_t at(const Field& field, int column, int row) {
    if (column < 0 || column >= width || row < 0 || row >= height) return 0;
    return field[row * width + column];
}

}  // namespace

Field stepModel(const combiner_model::State& program, const Field& field, const Field& cooling,
                const std::uint8_t* fuelRow) {
    Field next{};
    for (int column = 0; column < width; ++column) next[column] = fuelRow[column];
    combiner_model::Fragment fragment;
    fragment.primary = {255, 255, 255, 255};
    fragment.enabledUnits = 0xF;
    for (int row = 1; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // The order is that of units 0 to 3. In row 1 the sample two rows back is row -1, so
            // it reads as 0.
            const std::uint8_t samples[4] = {at(field, column, row), at(field, column, row - 2),
                                             at(field, column - 1, row - 1), at(field, column + 1, row - 1)};
            for (int unit = 0; unit < 4; ++unit) {
                fragment.textures[unit] = combiner_model::textureRegister(GL_ALPHA, &samples[unit]);
            }
            const int mean = combiner_model::shade(program, fragment)[3];
            // The subtraction is done in int, so a mean of 10 with cooling 12 gives -2 and is
            // stored as 0 instead of wrapping to 254.
            const int cooled = mean - cooling[row * width + column];
            next[row * width + column] = std::uint8_t(cooled > 0 ? cooled : 0);
        }
    }
    return next;
}

}  // namespace fire_testing
