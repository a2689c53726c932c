// The baselines for the frame and start-up figures, run as processes of
// their own: the same visible frame as the program's, drawn the least way
// the driver allows. A 320 x 240 double-buffered window with depth and
// stencil; every frame clears, draws one window-sized quad of a 64 x 32
// alpha texture through a trivial palette shader and swaps, until the
// preloaded probe ends it. CALORITH_LEAST_FRAME chooses how much of it:
//   bare  clear and swap only
//   quad  the quad (the default)
//   text  the quad and the least text draw: 12 glyph quads from an alpha
//         texture through a shader that discards the clear texels, as
//         "FPS: 1234.56" needs
#define GL_GLEXT_PROTOTYPES
#include "bench/glx_window.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "bench/least_scene.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

enum class Parts { bare, quad, text };

Parts partsAsked() {
    const char* asked = std::getenv("CALORITH_LEAST_FRAME");
    if (asked && std::strcmp(asked, "bare") == 0) return Parts::bare;
    if (asked && std::strcmp(asked, "text") == 0) return Parts::text;
    return Parts::quad;
}

GLuint program(const char* source, const char* sampler) {
    const GLuint shader = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    const GLuint program = glCreateProgram();
    glAttachShader(program, shader);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) return 0;
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, sampler), 0);
    return program;
}

struct Scene {
    GLuint palette = 0, field = 0;
    GLuint glyphs = 0, atlas = 0;
};

void drawFrame(Display* display, Window window, Parts parts, const Scene& scene) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (parts != Parts::bare) {
        glUseProgram(scene.palette);
        glBindTexture(GL_TEXTURE_2D, scene.field);
        leastScene::drawField();
    }
    if (parts == Parts::text) {
        glUseProgram(scene.glyphs);
        glBindTexture(GL_TEXTURE_2D, scene.atlas);
        leastScene::drawGlyphs();
    }
    glXSwapBuffers(display, window);
}

}  // namespace

int main() {
    const int attributes[] = {GLX_X_RENDERABLE,
                              True,
                              GLX_DRAWABLE_TYPE,
                              GLX_WINDOW_BIT,
                              GLX_RENDER_TYPE,
                              GLX_RGBA_BIT,
                              GLX_DOUBLEBUFFER,
                              True,
                              GLX_RED_SIZE,
                              8,
                              GLX_GREEN_SIZE,
                              8,
                              GLX_BLUE_SIZE,
                              8,
                              GLX_ALPHA_SIZE,
                              8,
                              GLX_DEPTH_SIZE,
                              24,
                              GLX_STENCIL_SIZE,
                              8,
                              None};
    bench::GlxWindow opened;
    if (!bench::openGlxWindow("least_frame", attributes, leastScene::width, leastScene::height, opened)) return 1;
    const Parts parts = partsAsked();
    Scene scene;
    if (parts != Parts::bare) {
        scene.palette = program(leastScene::paletteSource, "field");
        scene.field = leastScene::fieldTexture();
        glEnable(GL_TEXTURE_2D);
    }
    if (parts == Parts::text) {
        scene.glyphs = program(leastScene::glyphSource, "glyphs");
        scene.atlas = leastScene::glyphAtlas();
    }
    if ((parts != Parts::bare && !scene.palette) || (parts == Parts::text && !scene.glyphs)) {
        std::fprintf(stderr, "least_frame: the driver did not build the shaders\n");
        return 1;
    }
    for (;;) drawFrame(opened.display, opened.window, parts, scene);
}
