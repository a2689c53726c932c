// The baseline for the frame figure, run as a process of its own: the same
// visible frame as the program's, drawn the least way the driver allows. A
// 320 x 240 double-buffered window with depth and stencil; every frame
// clears, draws one window-sized quad of a 64 x 32 alpha texture through a
// trivial palette shader and swaps, until the preloaded probe ends it.
#define GL_GLEXT_PROTOTYPES
#include "bench/glx_window.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <cstdlib>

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

GLuint paletteProgram() {
    const GLuint shader = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(shader, 1, &paletteSource, nullptr);
    glCompileShader(shader);
    const GLuint program = glCreateProgram();
    glAttachShader(program, shader);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked ? program : 0;
}

void makeFieldTexture() {
    static unsigned char field[fieldWidth * fieldHeight];
    for (unsigned char& texel : field) texel = static_cast<unsigned char>(std::rand() % 256);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, fieldWidth, fieldHeight, 0, GL_ALPHA, GL_UNSIGNED_BYTE, field);
    glEnable(GL_TEXTURE_2D);
}

void drawFrame(Display* display, Window window) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(0, 0), glVertex3f(-1, -1, 0);
    glTexCoord2f(0, 1), glVertex3f(-1, 1, 0);
    glTexCoord2f(1, 0), glVertex3f(1, -1, 0);
    glTexCoord2f(1, 1), glVertex3f(1, 1, 0);
    glEnd();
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
    const GLuint program = paletteProgram();
    if (!program) {
        std::fprintf(stderr, "least_frame: the driver did not build the palette shader\n");
        return 1;
    }
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "field"), 0);
    makeFieldTexture();
    for (;;) drawFrame(opened.display, opened.window);
}
