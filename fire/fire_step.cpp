/*
 * Advances a 64 x 32 intensity field, carried in alpha, by one generation. updateFire asks the
 * time gate first; when it opens, runFireStep averages the previous field in the pbuffer,
 * subtracts a cooling texture, overwrites the bottom row with random fuel and copies the result
 * back into fireTexture. The copy has to come last, since combinePass still samples the generation
 * it replaces.
 */
#include "fire/fire_step.h"

#include "fire/fire_data.h"
#include "gl/extensions.h"
#include "gl/pbuffer.h"
#include "timing/timer.h"

#include <cstdlib>
#include <initializer_list>

namespace {

struct QuadCorner {
    float x, y, s, t;
};

// The full-surface strip every pass draws: (-1, -1), (-1, 1), (1, -1), (1, 1).
const QuadCorner quadCorners[4] = {{-1, -1, 0, 0}, {-1, 1, 0, 1}, {1, -1, 1, 0}, {1, 1, 1, 1}};

void bindFieldOnEveryUnit() {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, fireTexture);
    for (GLenum unit : {GL_TEXTURE1_ARB, GL_TEXTURE2_ARB, GL_TEXTURE3_ARB}) {
        glActiveTextureARB(unit);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, fireTexture);
    }
    glActiveTextureARB(GL_TEXTURE0_ARB);
}

// Each pixel averages itself, the texel two rows below and the two texels
// diagonally below it.
void combinePass() {
    // Saving everything lets the pop return the combiners and the extra texture units to their
    // earlier state, so that coolingPass is not drawn with what this pass switched on.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    bindFieldOnEveryUnit();
    glEnable(GL_REGISTER_COMBINERS_NV);
    glBegin(GL_TRIANGLE_STRIP);
    for (const QuadCorner& corner : quadCorners) {
        glMultiTexCoord2fARB(GL_TEXTURE0_ARB, corner.s, corner.t);
        glMultiTexCoord2fARB(GL_TEXTURE1_ARB, corner.s, corner.t - 2 * texelHeight);
        glMultiTexCoord2fARB(GL_TEXTURE2_ARB, corner.s - texelWidth, corner.t - texelHeight);
        glMultiTexCoord2fARB(GL_TEXTURE3_ARB, corner.s + texelWidth, corner.t - texelHeight);
        glVertex3f(corner.x, corner.y, 0);
    }
    glEnd();
    glPopAttrib();
}

void chooseNextCoolingTexture() { currentCoolingTexture = (currentCoolingTexture + 1) % coolingTextureCount; }

// Reverse-subtract blending takes the cooling value off every pixel,
// clamping at 0.
void coolingPass() {
    // Saves the enables alone: the blend function and equation stay set after the pop, while
    // blending itself returns to its earlier state.
    glPushAttrib(GL_ENABLE_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, coolingTextures[currentCoolingTexture]);
    glBlendFunc(GL_ONE, GL_ONE);
    glBlendEquationEXT(GL_FUNC_REVERSE_SUBTRACT_EXT);
    glEnable(GL_BLEND);
    glBegin(GL_TRIANGLE_STRIP);
    for (const QuadCorner& corner : quadCorners) {
        glMultiTexCoord2fARB(GL_TEXTURE0_ARB, corner.s, corner.t);
        glVertex3f(corner.x, corner.y, 0);
    }
    glEnd();
    glPopAttrib();
}

void refillFuel() {
    for (int run = 0; run < fireWidth / fuelRunLength; ++run) {
        const unsigned char value = static_cast<unsigned char>(std::rand() % 256);
        for (int i = 0; i < fuelRunLength; ++i) fuel[run * fuelRunLength + i] = value;
    }
}

void drawFuelRow() {
    glRasterPos2f(-1, -1);
    glDrawPixels(fireWidth, 1, GL_ALPHA, GL_UNSIGNED_BYTE, fuel);
}

void copyBackToTexture() {
    glBindTexture(GL_TEXTURE_2D, fireTexture);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, fireWidth, fireHeight);
}

}  // namespace

bool fireStepGateOpens(double now) {
    // A last time of 0.0 stands for no step yet. The interval must be exceeded, not just reached:
    // after a step at 100, 150 is refused and 151 accepted.
    if (lastUpdateTime != 0.0 && now - lastUpdateTime <= updateInterval) return false;
    lastUpdateTime = now;
    return true;
}

void runFireStep() {
    // The pbuffer's context is still current on return.
    pbuffer.makeCurrent();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    combinePass();
    chooseNextCoolingTexture();
    coolingPass();
    refillFuel();
    drawFuelRow();
    copyBackToTexture();
}

void updateFire() {
    if (fireStepGateOpens(timer.getTime())) runFireStep();
}
