/*
 * Draws the benchmark baselines with calls that go straight to the driver, the newer functions
 * through a table of pointers fetched by name on first use. LeastFrame::prepare builds a
 * one-texture program in the window's context, and draw relies on that context being current.
 * fixedFunctionStep switches to the pbuffer's context, draws three passes and copies the result
 * into the fire texture, so each step feeds the next. It leaves the pbuffer current, so
 * makeWindowCurrent has to run before the window is drawn to again.
 */
#include "bench/baseline_draws.h"

#include "fire/fire_data.h"
#include "framework/gl_window.h"
#include "gl/pbuffer.h"
#include "platform/linux/handles.h"
#include "platform/linux/libgl/realgl.h"
#include "platform/linux/x11/connection.h"

#include <cstdio>
#include <cstdlib>

namespace bench {

namespace {

const GLenum fragmentShader = 0x8B30;
const GLenum compileStatus = 0x8B81;
const GLenum linkStatus = 0x8B82;
const GLenum texture0 = 0x84C0;
const GLenum reverseSubtract = 0x800B;

// The driver's own entry points, looked up by name.
template <typename Function>
Function driver(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(realgl::procAddress(name)));
}

// Each pointer's type must match the driver function named in its string. The compiler cannot
// check this, and a mismatch would pass the arguments wrongly.
struct DriverEntryPoints {
    GLuint(APIENTRY* createShader)(GLenum) = driver<GLuint(APIENTRY*)(GLenum)>("glCreateShader");
    void(APIENTRY* shaderSource)(GLuint, GLsizei, const GLchar* const*, const GLint*) =
        driver<void(APIENTRY*)(GLuint, GLsizei, const GLchar* const*, const GLint*)>("glShaderSource");
    void(APIENTRY* compileShader)(GLuint) = driver<void(APIENTRY*)(GLuint)>("glCompileShader");
    void(APIENTRY* getShaderiv)(GLuint, GLenum,
                                GLint*) = driver<void(APIENTRY*)(GLuint, GLenum, GLint*)>("glGetShaderiv");
    GLuint(APIENTRY* createProgram)() = driver<GLuint(APIENTRY*)()>("glCreateProgram");
    void(APIENTRY* attachShader)(GLuint, GLuint) = driver<void(APIENTRY*)(GLuint, GLuint)>("glAttachShader");
    void(APIENTRY* linkProgram)(GLuint) = driver<void(APIENTRY*)(GLuint)>("glLinkProgram");
    void(APIENTRY* getProgramiv)(GLuint, GLenum,
                                 GLint*) = driver<void(APIENTRY*)(GLuint, GLenum, GLint*)>("glGetProgramiv");
    void(APIENTRY* useProgram)(GLuint) = driver<void(APIENTRY*)(GLuint)>("glUseProgram");
    GLint(APIENTRY* getUniformLocation)(GLuint, const GLchar*) =
        driver<GLint(APIENTRY*)(GLuint, const GLchar*)>("glGetUniformLocation");
    void(APIENTRY* uniform1i)(GLint, GLint) = driver<void(APIENTRY*)(GLint, GLint)>("glUniform1i");
    void(APIENTRY* activeTexture)(GLenum) = driver<void(APIENTRY*)(GLenum)>("glActiveTextureARB");
    void(APIENTRY* multiTexCoord2f)(GLenum, GLfloat, GLfloat) =
        driver<void(APIENTRY*)(GLenum, GLfloat, GLfloat)>("glMultiTexCoord2fARB");
    void(APIENTRY* blendEquation)(GLenum) = driver<void(APIENTRY*)(GLenum)>("glBlendEquationEXT");
};

// The local static delays the lookups until the first call instead of running them during program
// start-up.
const DriverEntryPoints& gl() {
    static const DriverEntryPoints entryPoints;
    return entryPoints;
}

const char* const trivialSource = "uniform sampler2D image;\n"
                                  "void main() { gl_FragColor = texture2D(image, gl_TexCoord[0].st); }\n";

struct Corner {
    float x, y, s, t;
};
// Strip order: lower left, upper left, lower right, upper right. Positions from -1 to 1 go with
// texture coordinates from 0 to 1.
const Corner corners[4] = {{-1, -1, 0, 0}, {-1, 1, 0, 1}, {1, -1, 1, 0}, {1, 1, 1, 1}};

void bindDirectly(const RenderContext& context) {
    glXMakeContextCurrent(x11::display(), context.hDC->drawable, context.hDC->drawable, context.hRC->glxContext);
}

// Samples the fire texture at four places: the point itself, two rows below it, and one row below
// to the left and to the right. For texel (10, 10) these are (10, 10), (10, 8), (9, 9) and (11,
// 9). The attribute push covers enables, bindings and the active unit, so the cooling quad finds
// them as they were before.
void fourUnitQuad() {
    realgl::glPushAttrib(GL_ALL_ATTRIB_BITS);
    for (GLenum unit = 0; unit < 4; ++unit) {
        gl().activeTexture(texture0 + unit);
        realgl::glEnable(GL_TEXTURE_2D);
        realgl::glBindTexture(GL_TEXTURE_2D, fireTexture);
    }
    gl().activeTexture(texture0);
    realgl::glBegin(GL_TRIANGLE_STRIP);
    for (const Corner& corner : corners) {
        gl().multiTexCoord2f(texture0, corner.s, corner.t);
        gl().multiTexCoord2f(texture0 + 1, corner.s, corner.t - 2 * texelHeight);
        gl().multiTexCoord2f(texture0 + 2, corner.s - texelWidth, corner.t - texelHeight);
        gl().multiTexCoord2f(texture0 + 3, corner.s + texelWidth, corner.t - texelHeight);
        realgl::glVertex3f(corner.x, corner.y, 0);
    }
    realgl::glEnd();
    realgl::glPopAttrib();
}

// With both factors GL_ONE, reverse subtract gives destination minus source, clamped at 0: 90 in
// the buffer less 20 from the quad leaves 70, but 10 less 20 leaves 0. It therefore has to follow
// the quad it cools. The modulo makes the last cooling texture wrap to the first.
void coolingQuad() {
    realgl::glPushAttrib(GL_ENABLE_BIT);
    realgl::glEnable(GL_TEXTURE_2D);
    realgl::glBindTexture(GL_TEXTURE_2D, coolingTextures[(currentCoolingTexture + 1) % coolingTextureCount]);
    realgl::glBlendFunc(GL_ONE, GL_ONE);
    gl().blendEquation(reverseSubtract);
    realgl::glEnable(GL_BLEND);
    realgl::glBegin(GL_TRIANGLE_STRIP);
    for (const Corner& corner : corners) {
        gl().multiTexCoord2f(texture0, corner.s, corner.t);
        realgl::glVertex3f(corner.x, corner.y, 0);
    }
    realgl::glEnd();
    realgl::glPopAttrib();
}

// Each run of fuelRunLength neighbouring bytes shares one random value from 0 to 255. The row is
// drawn from the lower left corner over what the two quads left there, so it has to come after
// them.
void fuelRow() {
    static unsigned char row[fireWidth];
    for (int run = 0; run < fireWidth / fuelRunLength; ++run) {
        const unsigned char value = static_cast<unsigned char>(std::rand() % 256);
        for (int i = 0; i < fuelRunLength; ++i) row[run * fuelRunLength + i] = value;
    }
    realgl::glRasterPos2f(-1, -1);
    realgl::glDrawPixels(fireWidth, 1, GL_ALPHA, GL_UNSIGNED_BYTE, row);
}

// Returns 0, which never names a program object, when compiling or linking fails.
GLuint buildTrivialProgram() {
    const GLuint shader = gl().createShader(fragmentShader);
    gl().shaderSource(shader, 1, &trivialSource, nullptr);
    gl().compileShader(shader);
    GLint compiled = 0;
    gl().getShaderiv(shader, compileStatus, &compiled);
    if (!compiled) return 0;
    const GLuint program = gl().createProgram();
    gl().attachShader(program, shader);
    gl().linkProgram(program);
    GLint linked = 0;
    gl().getProgramiv(program, linkStatus, &linked);
    return linked ? program : 0;
}

}  // namespace

void makeWindowCurrent() {
    bindDirectly(window);
    window.makeCurrent();
}

bool LeastFrame::prepare() {
    makeWindowCurrent();
    program = buildTrivialProgram();
    if (!program) {
        std::fprintf(stderr, "bench: the driver did not build the trivial fragment program\n");
        return false;
    }
    gl().useProgram(program);
    // glUniform1i acts on the program in use, hence the switch on before it and off after it. The
    // 0 is the number of a texture unit, not of a texture.
    gl().uniform1i(gl().getUniformLocation(program, "image"), 0);
    gl().useProgram(0);
    return true;
}

void LeastFrame::draw() const {
    realgl::glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl().useProgram(program);
    realgl::glBindTexture(GL_TEXTURE_2D, fireTexture);
    realgl::glBegin(GL_TRIANGLE_STRIP);
    for (const Corner& corner : corners) {
        realgl::glTexCoord2f(corner.s, corner.t);
        realgl::glVertex3f(corner.x, corner.y, 0);
    }
    realgl::glEnd();
    gl().useProgram(0);
    glXSwapBuffers(x11::display(), window.hDC->drawable);
}

void fixedFunctionStep() {
    bindDirectly(pbuffer);
    realgl::glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    realgl::glLoadIdentity();
    fourUnitQuad();
    coolingQuad();
    fuelRow();
    realgl::glBindTexture(GL_TEXTURE_2D, fireTexture);
    // The copy comes last because the four-unit quad still samples the previous fire; replacing
    // the texture earlier would mix old and new heat.
    realgl::glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, fireWidth, fireHeight);
}

}  // namespace bench
