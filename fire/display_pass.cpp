/*
 * Shows the current field in the window, stretched over it as one textured strip coloured by the
 * window context's combiner program.
 */
#include "fire/display_pass.h"

#include "fire/fire_data.h"
#include "framework/gl_window.h"
#include "gl/extensions.h"

namespace {

// Rows 3 to 31 of the field span the window: the fuel row and row 1 never show.
const float lowestShownRow = 3 * texelHeight;

struct DisplayCorner {
    float x, y, s, t;
};

const DisplayCorner displayCorners[4] = {
    {-1, -1, 0, lowestShownRow}, {-1, 1, 0, 1}, {1, -1, 1, lowestShownRow}, {1, 1, 1, 1}};

}  // namespace

void drawFire() {
    // A fire step leaves the pbuffer current, so the window's context must be selected before
    // anything is drawn.
    window.makeCurrent();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    // Keeps the texture and combiner enables local to this draw.
    glPushAttrib(GL_ENABLE_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, fireTexture);
    glEnable(GL_REGISTER_COMBINERS_NV);
    glBegin(GL_TRIANGLE_STRIP);
    for (const DisplayCorner& corner : displayCorners) {
        glTexCoord2f(corner.s, corner.t);
        glVertex3f(corner.x, corner.y, 0);
    }
    glEnd();
    glPopAttrib();
}
