// The fire in the browser, step by step against the tests' CPU model: the
// program's own start-up, then a thousand fire steps, each compared texel for
// texel with what the combiners' arithmetic and the clamped cooling make of
// the field before it. It prints its findings to the console, which the page
// tests read: "fire check: 1000 of 1000 steps equal the model".
#include "fire/demo_init.h"
#include "fire/fire_data.h"
#include "fire/fire_step.h"
#include "fire/gl_init.h"
#include "framework/gl_window.h"
#include "gl/pbuffer.h"
#include "log/error_log.h"
#include "tests/support/fire_programs.h"
#include "tests/support/fire_step_model.h"

#include <cstdio>
#include <vector>

using namespace fire_testing;

namespace {

const int STEPS = 1000;

// A texture's alpha, drawn texel for texel into the pbuffer and read back
// (WebGL cannot read an alpha texture otherwise).
Field readTexture(GLuint texture) {
    pbuffer.makeCurrent();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBegin(GL_TRIANGLE_STRIP);
    const float corners[4][4] = {{-1, -1, 0, 0}, {-1, 1, 0, 1}, {1, -1, 1, 0}, {1, 1, 1, 1}};
    for (const auto& corner : corners) {
        glTexCoord2f(corner[2], corner[3]);
        glVertex3f(corner[0], corner[1], 0);
    }
    glEnd();
    std::vector<std::uint8_t> rgba(width * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glPopAttrib();
    Field field{};
    for (int i = 0; i < width * height; ++i) field[i] = rgba[i * 4 + 3];
    return field;
}

// The first texel that differs, or -1.
int firstDifference(const Field& seen, const Field& expected) {
    for (int texel = 0; texel < width * height; ++texel) {
        if (seen[texel] != expected[texel]) return texel;
    }
    return -1;
}

}  // namespace

int main() {
    errorLog.open("Error Log.txt");
    if (!DemoInit() || !GLInit()) {
        std::printf("fire check: start-up failed\n");
        return 1;
    }
    const combiner_model::State program = fire_programs::diffusionProgram();
    Field cooling[coolingTextureCount];
    for (int i = 0; i < coolingTextureCount; ++i) cooling[i] = readTexture(coolingTextures[i]);
    int equal = 0;
    int stepsWithHeat = 0;
    for (int step = 0; step < STEPS; ++step) {
        const Field before = readTexture(fireTexture);
        runFireStep();
        const Field after = readTexture(fireTexture);
        const Field expected = stepModel(program, before, cooling[currentCoolingTexture], fuel);
        const int texel = firstDifference(after, expected);
        if (texel >= 0) {
            std::printf("fire check: step %d differs at column %d, row %d: %d, the model %d\n", step, texel % width,
                        texel / width, after[texel], expected[texel]);
            break;
        }
        ++equal;
        if (after[5 * width + 20] != 0) ++stepsWithHeat;
    }
    std::printf("fire check: heat past row 5 in %d steps\n", stepsWithHeat);
    std::printf("fire check: %d of %d steps equal the model\n", equal, STEPS);
    return 0;
}
