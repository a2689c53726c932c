// The cost of drawing through the emulated register combiners: a 320 x 240
// quad through the palette program (three general stages), against the same
// quad through a hand-written shader of the same arithmetic. Prints the
// median frame time of each, their ratio, the programs built after the first
// frame, and whether the two images agree.
#include "emulation/emulation.h"
#include "gl/extension_api.h"
#include "platform/gl_platform.h"
#include "platform/linux/handles.h"
#include "platform/linux/libgl/realgl.h"
#include "platform/linux/x11/connection.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace {

// One size serves the pbuffer, the viewport and the read-back, so that the image comparison covers
// every pixel of the quad.
constexpr int WIDTH = 320;
constexpr int HEIGHT = 240;
constexpr int WARM_UP_FRAMES = 20;
constexpr int MEASURED_FRAMES = 300;

// The palette's arithmetic written out by hand, the constant colours coming
// in as uniforms as they do to the emulation.
const char* const HAND_WRITTEN_PROGRAM =
    "#version 110\n"
    "uniform sampler2D fire;\n"
    "uniform vec3 constant0;\n"
    "uniform vec3 constant1;\n"
    "void main() {\n"
    "    float h = floor(texture2D(fire, gl_TexCoord[0].st).a * 255.0 + 0.5);\n"
    "    float a0 = floor(gl_Color.a * 255.0 + 0.5);\n"
    "    float spare0 = min(2.0 * h, 255.0);\n"
    "    vec3 primary = floor(spare0 * constant0 * (1.0 / 255.0) + 0.5);\n"
    "    float square = floor(spare0 * spare0 * (1.0 / 255.0) + 0.5);\n"
    "    float spare1 = floor(square * a0 * (1.0 / 255.0) + 0.5);\n"
    "    vec3 rgb = min(floor(spare1 * constant1 * (1.0 / 255.0) + 0.5) + primary, 255.0);\n"
    "    gl_FragColor = vec4(rgb, a0) * (1.0 / 255.0);\n"
    "}\n";

// The same with the constant colours (1, 0, 0) and (0, 1, 0) folded in.
const char* const FOLDED_PROGRAM = "#version 110\n"
                                   "uniform sampler2D fire;\n"
                                   "void main() {\n"
                                   "    float h = floor(texture2D(fire, gl_TexCoord[0].st).a * 255.0 + 0.5);\n"
                                   "    float a0 = floor(gl_Color.a * 255.0 + 0.5);\n"
                                   "    float red = min(2.0 * h, 255.0);\n"
                                   "    float square = floor(red * red * (1.0 / 255.0) + 0.5);\n"
                                   "    float green = floor(square * a0 * (1.0 / 255.0) + 0.5);\n"
                                   "    gl_FragColor = vec4(red, green, 0.0, a0) * (1.0 / 255.0);\n"
                                   "}\n";

// The cast accepts any signature, so the caller must name the true one of the function it looks
// up.
template <typename Function>
Function lookUp(PROC proc) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(proc));
}

struct Shading {
    GLuint(APIENTRY* createShader)(GLenum);
    void(APIENTRY* shaderSource)(GLuint, GLsizei, const GLchar* const*, const GLint*);
    void(APIENTRY* compileShader)(GLuint);
    GLuint(APIENTRY* createProgram)();
    void(APIENTRY* attachShader)(GLuint, GLuint);
    void(APIENTRY* linkProgram)(GLuint);
    void(APIENTRY* useProgram)(GLuint);
    GLint(APIENTRY* getUniformLocation)(GLuint, const GLchar*);
    void(APIENTRY* uniform1i)(GLint, GLint);
    void(APIENTRY* uniform3f)(GLint, GLfloat, GLfloat, GLfloat);
    void(APIENTRY* getProgramiv)(GLuint, GLenum, GLint*);
};

// The pointers fill Shading's members by position, so both lists must keep the same order.
Shading loadShading() {
    return {lookUp<GLuint(APIENTRY*)(GLenum)>(realgl::procAddress("glCreateShader")),
            lookUp<void(APIENTRY*)(GLuint, GLsizei, const GLchar* const*, const GLint*)>(
                realgl::procAddress("glShaderSource")),
            lookUp<void(APIENTRY*)(GLuint)>(realgl::procAddress("glCompileShader")),
            lookUp<GLuint(APIENTRY*)()>(realgl::procAddress("glCreateProgram")),
            lookUp<void(APIENTRY*)(GLuint, GLuint)>(realgl::procAddress("glAttachShader")),
            lookUp<void(APIENTRY*)(GLuint)>(realgl::procAddress("glLinkProgram")),
            lookUp<void(APIENTRY*)(GLuint)>(realgl::procAddress("glUseProgram")),
            lookUp<GLint(APIENTRY*)(GLuint, const GLchar*)>(realgl::procAddress("glGetUniformLocation")),
            lookUp<void(APIENTRY*)(GLint, GLint)>(realgl::procAddress("glUniform1i")),
            lookUp<void(APIENTRY*)(GLint, GLfloat, GLfloat, GLfloat)>(realgl::procAddress("glUniform3f")),
            lookUp<void(APIENTRY*)(GLuint, GLenum, GLint*)>(realgl::procAddress("glGetProgramiv"))};
}

// Builds one fragment program and stores its uniforms in it, so that a frame only has to switch it
// on. The compile status is not asked for separately: a shader that failed to compile makes the
// link fail, and the result is then 0.
GLuint build(const Shading& gl, const char* source) {
    const GLuint shader = gl.createShader(0x8B30);  // GL_FRAGMENT_SHADER
    gl.shaderSource(shader, 1, &source, nullptr);
    gl.compileShader(shader);
    const GLuint program = gl.createProgram();
    gl.attachShader(program, shader);
    gl.linkProgram(program);
    GLint linked = 0;
    gl.getProgramiv(program, 0x8B82, &linked);  // GL_LINK_STATUS
    if (!linked) return 0;
    gl.useProgram(program);
    gl.uniform1i(gl.getUniformLocation(program, "fire"), 0);
    // In 255ths, as the emulation passes them.
    gl.uniform3f(gl.getUniformLocation(program, "constant0"), 255, 0, 0);
    // FOLDED_PROGRAM declares neither constant, so its locations are -1, which glUniform3f ignores
    // without an error. Both programs can therefore be built here.
    gl.uniform3f(gl.getUniformLocation(program, "constant1"), 0, 255, 0);
    gl.useProgram(0);
    return program;
}

// Makes an off-screen context of the quad's size current, so that no window takes part in the
// timing. Returns false when the display, a configuration, the pbuffer or the context cannot be
// had.
bool makeContext() {
    Display* display = x11::display();
    if (!display) return false;
    // Pairs of attribute and value, ended by None. At least 8 bits per channel are asked for, so
    // that the 255ths computed by the shaders survive until the read-back.
    const int attributes[] = {GLX_DRAWABLE_TYPE,
                              GLX_PBUFFER_BIT,
                              GLX_RENDER_TYPE,
                              GLX_RGBA_BIT,
                              GLX_RED_SIZE,
                              8,
                              GLX_GREEN_SIZE,
                              8,
                              GLX_BLUE_SIZE,
                              8,
                              GLX_ALPHA_SIZE,
                              8,
                              GLX_DOUBLEBUFFER,
                              True,
                              None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
    if (!configs || count == 0) return false;
    const int size[] = {GLX_PBUFFER_WIDTH, WIDTH, GLX_PBUFFER_HEIGHT, HEIGHT, None};
    const GLXPbuffer pbuffer = glXCreatePbuffer(display, configs[0], size);
    const GLXContext context = glXCreateNewContext(display, configs[0], GLX_RGBA_TYPE, nullptr, True);
    // Both the pbuffer and the context are created from configs[0], so the array can be released
    // only after them.
    XFree(configs);
    if (!pbuffer || !context || !glXMakeContextCurrent(display, pbuffer, pbuffer, context)) return false;
    // Static because the emulation receives its address, which has to stay valid after this
    // function returns.
    static HGLRC__ handle;
    handle.glxContext = context;
    // The context was made current through GLX directly, so the emulation is told here, before
    // loadPaletteProgram looks up and calls its entry points.
    emulation::contextMadeCurrent(&handle);
    return true;
}

// Sets the combiners to the arithmetic of HAND_WRITTEN_PROGRAM; a change to one needs the same
// change in the other, or the images differ. In 255ths, a texel of 100 with a vertex alpha of 255
// gives 200 in spare0, then red 200 in the primary colour and 157 in spare1, and ends as the
// colour (200, 157, 0).
void loadPaletteProgram() {
    const auto parameteri = lookUp<PFNGLCOMBINERPARAMETERINVPROC>(emulation::procAddress("glCombinerParameteriNV"));
    const auto parameterfv = lookUp<PFNGLCOMBINERPARAMETERFVNVPROC>(emulation::procAddress("glCombinerParameterfvNV"));
    const auto input = lookUp<PFNGLCOMBINERINPUTNVPROC>(emulation::procAddress("glCombinerInputNV"));
    const auto output = lookUp<PFNGLCOMBINEROUTPUTNVPROC>(emulation::procAddress("glCombinerOutputNV"));
    const auto final = lookUp<PFNGLFINALCOMBINERINPUTNVPROC>(emulation::procAddress("glFinalCombinerInputNV"));
    const GLfloat red[4] = {1, 0, 0, 0};
    const GLfloat green[4] = {0, 1, 0, 0};
    const GLenum id = GL_UNSIGNED_IDENTITY_NV;
    parameteri(GL_NUM_GENERAL_COMBINERS_NV, 3);
    parameterfv(GL_CONSTANT_COLOR0_NV, red);
    parameterfv(GL_CONSTANT_COLOR1_NV, green);
    input(GL_COMBINER0_NV, GL_RGB, GL_VARIABLE_A_NV, GL_TEXTURE0_ARB, id, GL_ALPHA);
    // Zero under the unsigned invert mapping reads as 1, so A times B is the texture's alpha
    // itself. The output scale then doubles it and the register clamps it: 100 becomes 200, and
    // 150 becomes 255 rather than 300.
    input(GL_COMBINER0_NV, GL_RGB, GL_VARIABLE_B_NV, GL_ZERO, GL_UNSIGNED_INVERT_NV, GL_RGB);
    output(GL_COMBINER0_NV, GL_RGB, GL_SPARE0_NV, GL_DISCARD_NV, GL_DISCARD_NV, GL_SCALE_BY_TWO_NV, GL_NONE, GL_FALSE,
           GL_FALSE, GL_FALSE);
    // One stage yields two products. A times B tints spare0 with the first constant and goes to
    // the primary colour; C times D squares spare0 into spare1, where 200 * 200 / 255 rounds to
    // 157. Only the rgb of the primary colour is overwritten, so the vertex alpha is kept.
    input(GL_COMBINER1_NV, GL_RGB, GL_VARIABLE_A_NV, GL_SPARE0_NV, id, GL_RGB);
    input(GL_COMBINER1_NV, GL_RGB, GL_VARIABLE_B_NV, GL_CONSTANT_COLOR0_NV, id, GL_RGB);
    input(GL_COMBINER1_NV, GL_RGB, GL_VARIABLE_C_NV, GL_SPARE0_NV, id, GL_RGB);
    input(GL_COMBINER1_NV, GL_RGB, GL_VARIABLE_D_NV, GL_SPARE0_NV, id, GL_RGB);
    output(GL_COMBINER1_NV, GL_RGB, GL_PRIMARY_COLOR_NV, GL_SPARE1_NV, GL_DISCARD_NV, GL_NONE, GL_NONE, GL_FALSE,
           GL_FALSE, GL_FALSE);
    input(GL_COMBINER2_NV, GL_RGB, GL_VARIABLE_A_NV, GL_SPARE1_NV, id, GL_RGB);
    // This reads the alpha of spare0, not the heat in its rgb. The hand-written shader has the
    // vertex alpha a0 in this place; at 255 it leaves spare1 as it was.
    input(GL_COMBINER2_NV, GL_RGB, GL_VARIABLE_B_NV, GL_SPARE0_NV, id, GL_ALPHA);
    output(GL_COMBINER2_NV, GL_RGB, GL_SPARE1_NV, GL_DISCARD_NV, GL_DISCARD_NV, GL_NONE, GL_NONE, GL_FALSE, GL_FALSE,
           GL_FALSE);
    // The final combiner computes A * B + (1 - A) * C + D. With C at zero this is spare1 times the
    // second constant plus the primary colour, which adds the green part to the red one.
    final(GL_VARIABLE_A_NV, GL_SPARE1_NV, id, GL_RGB);
    final(GL_VARIABLE_B_NV, GL_CONSTANT_COLOR1_NV, id, GL_RGB);
    final(GL_VARIABLE_C_NV, GL_ZERO, id, GL_RGB);
    final(GL_VARIABLE_D_NV, GL_PRIMARY_COLOR_NV, id, GL_RGB);
}

// The generator has a fixed seed, so each run draws the same picture. The texture stays bound
// after the return, and both kinds of frame sample it.
void makeFireTexture() {
    std::vector<GLubyte> field(64 * 32);
    std::mt19937 random(1);
    for (auto& value : field) value = static_cast<GLubyte>(random() & 0xFF);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, 64, 32, 0, GL_ALPHA, GL_UNSIGNED_BYTE, field.data());
    // Only level 0 is loaded, while the default minification filter expects mipmaps; without this
    // line the texture would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER_ARB);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER_ARB);
}

// The display pass's quad.
void drawQuad() {
    // The lower edge of the quad lies at the start of row 3, 3 / 32 = 0.09375, so 29 of the 32
    // rows are stretched over the 240 pixels.
    const float rowThree = 3.0f / 32.0f;
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(0, rowThree);
    glVertex3f(-1, -1, 0);
    glTexCoord2f(0, 1);
    glVertex3f(-1, 1, 0);
    glTexCoord2f(1, rowThree);
    glVertex3f(1, -1, 0);
    glTexCoord2f(1, 1);
    glVertex3f(1, 1, 0);
    glEnd();
}

// Times one quad through the combiners, in milliseconds. The attribute push and pop limit the
// combiners to this quad.
double emulatedFrame() {
    const auto start = std::chrono::steady_clock::now();
    glClear(GL_COLOR_BUFFER_BIT);
    glPushAttrib(GL_ENABLE_BIT);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_REGISTER_COMBINERS_NV);
    drawQuad();
    glPopAttrib();
    // Waits until the drawing is done; without it the clock would mostly measure how fast commands
    // are queued.
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Issues the same clear, attribute push, quad and finish as emulatedFrame, so that the times
// differ by the way the quad is shaded. Program 0 at the end gives the next emulated frame a
// context with no shader in use.
double shaderFrame(const Shading& gl, GLuint program) {
    const auto start = std::chrono::steady_clock::now();
    glClear(GL_COLOR_BUFFER_BIT);
    glPushAttrib(GL_ENABLE_BIT);
    glEnable(GL_TEXTURE_2D);
    gl.useProgram(program);
    drawQuad();
    gl.useProgram(0);
    glPopAttrib();
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Sorts its own copy and leaves the caller's order alone. For an even count it takes the upper of
// the two middle values: with 300 frames that is index 150, the 151st smallest. It needs at least
// one value.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// No frame swaps buffers, so the back buffer still holds the last quad drawn. A row is 320 * 4 =
// 1280 bytes, a multiple of the default pack alignment of 4, so the rows lie in the vector without
// padding.
std::vector<GLubyte> image() {
    std::vector<GLubyte> pixels(WIDTH * HEIGHT * 4);
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

}  // namespace

// Set-up comes first, then the first emulated frame and the image checks, and the timed loop last.
// The exit status tells only of a failed set-up; a ratio above its goal or differing images show
// in the printed lines alone.
int main() {
    if (!makeContext()) {
        std::fprintf(stderr, "combiners_bench: no GL context (is DISPLAY set?)\n");
        return 1;
    }
    const Shading gl = loadShading();
    const GLuint handWritten = build(gl, HAND_WRITTEN_PROGRAM);
    const GLuint folded = build(gl, FOLDED_PROGRAM);
    if (!handWritten || !folded) {
        std::fprintf(stderr, "combiners_bench: a hand-written shader did not build\n");
        return 1;
    }
    glViewport(0, 0, WIDTH, HEIGHT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // With near 1 and far -1 this is the identity matrix: corners at -1 and 1 meet the edges of
    // the viewport, and z = 0 lies midway in the depth range.
    glOrtho(-1, 1, -1, 1, 1, -1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Alpha 1 becomes a0 = 255 in the shaders, so multiplying by it changes nothing and the green
    // part is the plain square.
    glColor4f(1, 1, 1, 1);
    makeFireTexture();
    loadPaletteProgram();

    // The first frame also pays for building the program, so it is timed apart from the rest. The
    // count is taken right after it, so that later builds show up as a difference.
    const double firstFrame = emulatedFrame();
    const unsigned builtAfterFirstFrame = emulation::programsBuilt();
    const std::vector<GLubyte> emulatedImage = image();
    shaderFrame(gl, handWritten);
    // The vectors are compared byte for byte, so a single channel that is off by one counts as a
    // different image.
    const bool handWrittenAgrees = image() == emulatedImage;
    shaderFrame(gl, folded);
    const bool foldedAgrees = image() == emulatedImage;

    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
        emulatedFrame();
        shaderFrame(gl, handWritten);
        shaderFrame(gl, folded);
    }
    std::vector<double> emulated, plain, foldedTimes;
    // The three kinds take turns within each pass, so that a slow change in clock speed or load
    // falls on all of them alike.
    for (int i = 0; i < MEASURED_FRAMES; ++i) {
        emulated.push_back(emulatedFrame());
        plain.push_back(shaderFrame(gl, handWritten));
        foldedTimes.push_back(shaderFrame(gl, folded));
    }
    const double emulatedMedian = median(emulated);
    const double plainMedian = median(plain);
    const double foldedMedian = median(foldedTimes);
    const unsigned laterBuilds = emulation::programsBuilt() - builtAfterFirstFrame;

    std::printf("register combiners, %dx%d quad, the palette program (three general stages), %d frames each\n", WIDTH,
                HEIGHT, MEASURED_FRAMES);
    std::printf("  first emulated frame (builds the program):  %.3f ms\n", firstFrame);
    std::printf("  emulated combiners, median frame:           %.3f ms\n", emulatedMedian);
    std::printf("  hand-written shader, median frame:          %.3f ms\n", plainMedian);
    std::printf("  ratio emulated / hand-written:              %.3f (goal <= 1.1)\n", emulatedMedian / plainMedian);
    std::printf("  hand-written, constants folded in, median:  %.3f ms (ratio %.3f)\n", foldedMedian,
                emulatedMedian / foldedMedian);
    std::printf("  programs built after the first frame:       %u (goal 0)\n", laterBuilds);
    std::printf("  images identical:                          %s\n", handWrittenAgrees && foldedAgrees ? "yes" : "no");
    return 0;
}
