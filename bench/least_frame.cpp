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

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const int width = 320;
const int height = 240;
const int fieldWidth = 64;
const int fieldHeight = 32;

const char* const paletteSource =
    "uniform sampler2D field;\n"
    "void main() {\n"
    "    float heat = texture2D(field, gl_TexCoord[0].st).a;\n"
    "    gl_FragColor = vec4(heat, heat * heat, 0.0, 1.0);\n"
    "}\n";

const char* const glyphSource = "uniform sampler2D glyphs;\n"
                                "void main() {\n"
                                "    if (texture2D(glyphs, gl_TexCoord[0].st).a < 0.5) discard;\n"
                                "    gl_FragColor = vec4(1.0, 1.0, 0.0, 1.0);\n"
                                "}\n";

const int glyphCount = 12;
const int glyphWidth = 8;
const int glyphHeight = 13;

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

GLuint alphaTexture(int texelsWide, int texelsHigh, GLint filter) {
    std::vector<unsigned char> texels(std::size_t(texelsWide) * texelsHigh);
    for (unsigned char& texel : texels) texel = static_cast<unsigned char>(std::rand() % 256);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, texelsWide, texelsHigh, 0, GL_ALPHA, GL_UNSIGNED_BYTE, texels.data());
    return texture;
}

struct Scene {
    GLuint palette = 0, field = 0;
    GLuint glyphs = 0, atlas = 0;
};

void drawQuad(float left, float bottom, float right, float top, float s0, float s1) {
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(s0, 0), glVertex3f(left, bottom, 0);
    glTexCoord2f(s0, 1), glVertex3f(left, top, 0);
    glTexCoord2f(s1, 0), glVertex3f(right, bottom, 0);
    glTexCoord2f(s1, 1), glVertex3f(right, top, 0);
    glEnd();
}

// One batch of glyph quads along the top-left corner, as the program's text.
void drawText(const Scene& scene) {
    glUseProgram(scene.glyphs);
    glBindTexture(GL_TEXTURE_2D, scene.atlas);
    const float pixelWide = 2.0f / width, pixelHigh = 2.0f / height;
    glBegin(GL_QUADS);
    for (int i = 0; i < glyphCount; ++i) {
        const float left = -1 + i * glyphWidth * pixelWide, right = left + glyphWidth * pixelWide;
        const float top = 1 - 15 * pixelHigh, bottom = top - glyphHeight * pixelHigh;
        const float s0 = float(i) / glyphCount, s1 = float(i + 1) / glyphCount;
        glTexCoord2f(s0, 0), glVertex3f(left, bottom, 0);
        glTexCoord2f(s1, 0), glVertex3f(right, bottom, 0);
        glTexCoord2f(s1, 1), glVertex3f(right, top, 0);
        glTexCoord2f(s0, 1), glVertex3f(left, top, 0);
    }
    glEnd();
}

void drawFrame(Display* display, Window window, Parts parts, const Scene& scene) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (parts != Parts::bare) {
        glUseProgram(scene.palette);
        glBindTexture(GL_TEXTURE_2D, scene.field);
        drawQuad(-1, -1, 1, 1, 0, 1);
    }
    if (parts == Parts::text) drawText(scene);
    glXSwapBuffers(display, window);
}

}  // namespace

int main() {
    const int attributes[] = {GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE,
                              GLX_RGBA_BIT, GLX_DOUBLEBUFFER, True, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8,
                              GLX_BLUE_SIZE, 8, GLX_ALPHA_SIZE, 8, GLX_DEPTH_SIZE, 24, GLX_STENCIL_SIZE, 8,
                              None};
    bench::GlxWindow opened;
    if (!bench::openGlxWindow("least_frame", attributes, width, height, opened)) return 1;
    const Parts parts = partsAsked();
    Scene scene;
    if (parts != Parts::bare) {
        scene.palette = program(paletteSource, "field");
        scene.field = alphaTexture(fieldWidth, fieldHeight, GL_LINEAR);
        glEnable(GL_TEXTURE_2D);
    }
    if (parts == Parts::text) {
        scene.glyphs = program(glyphSource, "glyphs");
        scene.atlas = alphaTexture(glyphCount * glyphWidth, glyphHeight, GL_NEAREST);
    }
    if ((parts != Parts::bare && !scene.palette) || (parts == Parts::text && !scene.glyphs)) {
        std::fprintf(stderr, "least_frame: the driver did not build the shaders\n");
        return 1;
    }
    for (;;) drawFrame(opened.display, opened.window, parts, scene);
}
