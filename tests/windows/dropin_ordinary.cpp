// An ordinary OpenGL 1.1 program (no register combiners), written against
// opengl32 alone: it draws one frame with a texture, blending, depth, a
// display list, vertex arrays and the attribute stack, and writes the frame
// and the extension string to files. It prints nothing unless something
// fails (a GL error, no context), with exit code 1 then. With "core" it does
// the same on an OpenGL 3.3 core-profile context (one a register-combiner
// emulation cannot serve), where the frame is only cleared and the extension
// string is the count of extensions (glGetString(GL_EXTENSIONS) is an error).
//
// usage: dropin_ordinary.exe FRAME_FILE EXTENSIONS_FILE [core]
#include <windows.h>
#include <GL/gl.h>

#include "dropin_window.h"

#include <cstdio>
#include <cstring>

namespace {

const int kSize = 64;

void checkerTexture() {
    GLubyte texels[8 * 8 * 3];
    for (int i = 0; i < 64; ++i) {
        const GLubyte value = ((i % 8) + (i / 8)) % 2 ? 230 : 40;
        texels[3 * i] = value;
        texels[3 * i + 1] = static_cast<GLubyte>(255 - value);
        texels[3 * i + 2] = 128;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 8, 8, 0, GL_RGB, GL_UNSIGNED_BYTE, texels);
}

void drawTexturedQuad() {
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor3f(1.0f, 0.9f, 0.7f);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0), glVertex3f(-0.9f, -0.9f, 0.5f);
    glTexCoord2f(1, 0), glVertex3f(0.1f, -0.9f, 0.5f);
    glTexCoord2f(1, 1), glVertex3f(0.1f, 0.1f, 0.5f);
    glTexCoord2f(0, 1), glVertex3f(-0.9f, 0.1f, 0.5f);
    glEnd();
    glPopAttrib();
}

void drawListedTriangle() {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glBegin(GL_TRIANGLES);
    glColor3f(1, 0, 0), glVertex3f(-0.5f, -0.2f, 0.0f);
    glColor3f(0, 1, 0), glVertex3f(0.9f, -0.2f, 0.0f);
    glColor3f(0, 0, 1), glVertex3f(0.2f, 0.9f, 0.0f);
    glEnd();
    glEndList();
    glCallList(list);
    glDeleteLists(list, 1);
}

void drawBlendedArrays() {
    static const GLfloat corners[] = {-0.2f, -0.6f, -0.5f, 0.8f, -0.6f, -0.5f, 0.8f, 0.4f, -0.5f, -0.2f, 0.4f, -0.5f};
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.2f, 0.5f, 1.0f, 0.4f);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, corners);
    glDrawArrays(GL_QUADS, 0, 4);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisable(GL_BLEND);
}

void drawFrame() {
    glViewport(0, 0, kSize, kSize);
    glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    checkerTexture();
    drawTexturedQuad();
    drawListedTriangle();
    drawBlendedArrays();
    glDisable(GL_DEPTH_TEST);
    glColor3f(1, 1, 0);
    glBegin(GL_LINES);
    glVertex2f(-1, 0.95f), glVertex2f(1, -0.95f);
    glEnd();
    glFinish();
}

// WGL_ARB_create_context's names and values.
const int kMajorVersion = 0x2091, kMinorVersion = 0x2092, kProfileMask = 0x9126, kCoreProfile = 0x00000001;
const GLenum kNumExtensions = 0x821D;
typedef HGLRC(WINAPI* CreateContextAttribs)(HDC, HGLRC, const int*);

HGLRC coreContext(HDC dc, HGLRC legacy) {
    const auto create = reinterpret_cast<CreateContextAttribs>(
        reinterpret_cast<void (*)()>(wglGetProcAddress("wglCreateContextAttribsARB")));
    if (!create) return nullptr;
    const int attributes[] = {kMajorVersion, 3, kMinorVersion, 3, kProfileMask, kCoreProfile, 0};
    HGLRC core = create(dc, nullptr, attributes);
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(legacy);
    return core;
}

bool write(const char* path, const void* bytes, size_t size) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    const bool core = argc == 4 && std::strcmp(argv[3], "core") == 0;
    if (argc != 3 && !core) return std::printf("usage: dropin_ordinary.exe FRAME_FILE EXTENSIONS_FILE [core]\n"), 1;
    HDC dc = openDropinWindow("ordinary", kSize, 24);
    HGLRC context = wglCreateContext(dc);
    if (!context || !wglMakeCurrent(dc, context)) return std::printf("no OpenGL context\n"), 1;
    if (core && (!(context = coreContext(dc, context)) || !wglMakeCurrent(dc, context)))
        return std::printf("no core-profile context\n"), 1;
    char count[16] = "";
    const char* extensions = count;
    if (core) {
        glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        GLint extensionCount = 0;
        glGetIntegerv(kNumExtensions, &extensionCount);
        std::snprintf(count, sizeof count, "%d", extensionCount);
    } else {
        drawFrame();
        extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    }
    static GLubyte frame[kSize * kSize * 4];
    glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, frame);
    SwapBuffers(dc);
    const GLenum error = glGetError();
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context);
    if (error) return std::printf("GL error 0x%X\n", error), 1;
    if (!write(argv[1], frame, sizeof frame) || !write(argv[2], extensions, std::strlen(extensions)))
        return std::printf("cannot write the files\n"), 1;
    return 0;
}
