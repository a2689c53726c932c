/* An ordinary GLX program, built against the system's libGL alone: it asks
 * for NV_register_combiners (and 2), and where they are offered sets up two
 * general stages and draws one quad with glDrawArrays. It prints whether the
 * extensions are offered and the pixel drawn; it exits 0 when the pixel is
 * the one the extension's arithmetic gives, 3 when the extension is missing.
 *
 * Texture 0 holds (100, 40, 0, 255); constant colour 0 is (20, 60, 200, 0) / 255.
 * Stage 0 RGB: spare0 = A B + C D = tex0 * 1 + cc0 * 1 = (120, 100, 200).
 * Stage 1 RGB: spare1 = A B = spare0 * 1, scaled by one half = (60, 50, 100).
 * Final: A = B = C = 0, D = spare1, G = 1 - 0: the pixel is (60, 50, 100, 255);
 * fixed-function MODULATE of the white vertex colour would give the texel.
 *
 * Where the context has OpenGL 3.0, glGetStringi and GL_NUM_EXTENSIONS must
 * list both extensions too (exit 5 otherwise, after a right pixel). With --locale NAME it first
 * sets that locale for everything, as a localised program does (exit 4 when
 * the locale is not there); setUpIn says what other arguments do. Built with PROBE_CALLS_NV_DIRECTLY, it calls the
 * combiner functions by their names, linked against libGL like any other. */
#ifdef PROBE_CALLS_NV_DIRECTLY
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <locale.h>
#include <stdio.h>
#include <string.h>

/* Makes a named integer constant for the compiler instead of a macro. The semicolon is part of the
   definition, so the uses below have none. */
#define NV(name, value) enum { name = value };
NV(REGISTER_COMBINERS, 0x8522)
NV(VARIABLE_A, 0x8523)
NV(VARIABLE_B, 0x8524)
NV(VARIABLE_C, 0x8525)
NV(VARIABLE_D, 0x8526)
NV(VARIABLE_G, 0x8529)
NV(CONSTANT_COLOR0, 0x852A)
NV(SPARE0, 0x852E)
NV(SPARE1, 0x852F)
NV(DISCARD, 0x8530)
NV(UNSIGNED_IDENTITY, 0x8536)
NV(UNSIGNED_INVERT, 0x8537)
NV(SCALE_BY_ONE_HALF, 0x8540)
NV(NUM_GENERAL_COMBINERS, 0x854E)
NV(COMBINER0, 0x8550)
NV(COMBINER1, 0x8551)

typedef void (*ParameterfvFunction)(GLenum, const GLfloat*);
typedef void (*ParameteriFunction)(GLenum, GLint);
typedef void (*InputFunction)(GLenum, GLenum, GLenum, GLenum, GLenum, GLenum);
/* In order: stage, portion, targets for A B, C D and their sum, scale, bias, then flags for the
   two dot products and for choosing between the products instead of adding them. */
typedef void (*OutputFunction)(GLenum, GLenum, GLenum, GLenum, GLenum, GLenum, GLenum, GLboolean, GLboolean, GLboolean);
typedef void (*FinalInputFunction)(GLenum, GLenum, GLenum, GLenum);

static void (*find(const char* name))(void) { return glXGetProcAddressARB((const GLubyte*)name); }

#ifdef PROBE_CALLS_NV_DIRECTLY
#define FIND(type, name) name
#else
#define FIND(type, name) (type) find(#name)
#endif

#ifdef PROBE_DEFINES_GL_ENABLE
/* Like a program with an OpenGL layer of its own: glEnable is defined here
 * and forwards to the one glXGetProcAddress hands out, which must not be
 * this one. */
void glEnable(GLenum cap) {
    static void (*forward)(GLenum) = NULL;
    if (!forward) forward = (void (*)(GLenum))find("glEnable");
    forward(cap);
}
#endif

/* Finds whole words only. "GL_NV_register_combiners" also matches the start of
   "GL_NV_register_combiners2", but the character after that match is 2, so the search moves on.
   The name must not be empty, or the search would not advance. */
static int listed(const char* extensions, const char* name) {
    const size_t length = strlen(name);
    for (const char* at = extensions; (at = strstr(at, name)) != NULL; at += length) {
        const int starts = at == extensions || at[-1] == ' ';
        if (starts && (at[length] == ' ' || at[length] == '\0')) return 1;
    }
    return 0;
}

static int setUpTwoStages(void) {
    ParameterfvFunction parameterfv = FIND(ParameterfvFunction, glCombinerParameterfvNV);
    ParameteriFunction parameteri = FIND(ParameteriFunction, glCombinerParameteriNV);
    InputFunction input = FIND(InputFunction, glCombinerInputNV);
    OutputFunction output = FIND(OutputFunction, glCombinerOutputNV);
    FinalInputFunction finalInput = FIND(FinalInputFunction, glFinalCombinerInputNV);
    if (!parameterfv || !parameteri || !input || !output || !finalInput) return 0;
    const GLfloat constant[4] = {20 / 255.0f, 60 / 255.0f, 200 / 255.0f, 0};
    parameterfv(CONSTANT_COLOR0, constant);
    parameteri(NUM_GENERAL_COMBINERS, 2);
    input(COMBINER0, GL_RGB, VARIABLE_A, GL_TEXTURE0, UNSIGNED_IDENTITY, GL_RGB);
    input(COMBINER0, GL_RGB, VARIABLE_B, GL_ZERO, UNSIGNED_INVERT, GL_RGB);
    input(COMBINER0, GL_RGB, VARIABLE_C, CONSTANT_COLOR0, UNSIGNED_IDENTITY, GL_RGB);
    input(COMBINER0, GL_RGB, VARIABLE_D, GL_ZERO, UNSIGNED_INVERT, GL_RGB);
    output(COMBINER0, GL_RGB, DISCARD, DISCARD, SPARE0, GL_NONE, GL_NONE, GL_FALSE, GL_FALSE, GL_FALSE);
    input(COMBINER1, GL_RGB, VARIABLE_A, SPARE0, UNSIGNED_IDENTITY, GL_RGB);
    input(COMBINER1, GL_RGB, VARIABLE_B, GL_ZERO, UNSIGNED_INVERT, GL_RGB);
    output(COMBINER1, GL_RGB, SPARE1, DISCARD, DISCARD, SCALE_BY_ONE_HALF, GL_NONE, GL_FALSE, GL_FALSE, GL_FALSE);
    finalInput(VARIABLE_A, GL_ZERO, UNSIGNED_IDENTITY, GL_RGB);
    finalInput(VARIABLE_B, GL_ZERO, UNSIGNED_IDENTITY, GL_RGB);
    finalInput(VARIABLE_C, GL_ZERO, UNSIGNED_IDENTITY, GL_RGB);
    finalInput(VARIABLE_D, SPARE1, UNSIGNED_IDENTITY, GL_RGB);
    finalInput(VARIABLE_G, GL_ZERO, UNSIGNED_INVERT, GL_ALPHA);
    return glGetError() == GL_NO_ERROR;
}

/* Needs a current context and the stages already set up. The texture is a single texel, so no
   texture coordinates are needed, and with the default matrices the corners span the whole
   viewport. */
static void drawTexturedQuad(void) {
    static const GLubyte texel[4] = {100, 40, 0, 255};
    static const GLfloat corners[8] = {-1, -1, 1, -1, 1, 1, -1, 1};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    /* The default minifying filter expects mipmaps; with only level 0 loaded the texture would be
       incomplete and not be applied. */
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glEnable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    /* Clearing to zeros, alpha included, means that a quad which is never drawn cannot pass for
       the expected pixel. */
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glVertexPointer(2, GL_FLOAT, 0, corners);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnable(REGISTER_COMBINERS);
    glDrawArrays(GL_QUADS, 0, 4);
    glDisable(REGISTER_COMBINERS);
    glDisableClientState(GL_VERTEX_ARRAY);
}

/* Both names among the extensions by index, which OpenGL 3.0 brought. */
static int listedByIndex(void) {
    typedef const GLubyte* (*GetStringiFunction)(GLenum, GLuint);
    const char* version = (const char*)glGetString(GL_VERSION);
    if (!version || version[0] < '3') return 1;
    GetStringiFunction getStringi = (GetStringiFunction)find("glGetStringi");
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    int found = 0;
    for (GLint i = 0; getStringi && i < count; ++i) {
        const char* name = (const char*)getStringi(GL_EXTENSIONS, (GLuint)i);
        if (name && (strcmp(name, "GL_NV_register_combiners") == 0 || strcmp(name, "GL_NV_register_combiners2") == 0))
            ++found;
    }
    const int past = getStringi && getStringi(GL_EXTENSIONS, (GLuint)count) != NULL;
    printf("extensions by index: %d of the two among %d\n", found, (int)count);
    (void)glGetError(); /* the index past the end is the driver's GL_INVALID_VALUE */
    return found == 2 && !past;
}

/* What the combiners are set up in, by the first argument:
 * (none)          the context itself;
 * --shared-list   a display list compiled in the context, called in a second
 *                 context made afterwards that shares the first one's lists;
 * --released      the context itself, before a glXMakeCurrent(display, None,
 *                 NULL) after which a combiner call must change nothing. */
static GLXContext setUpIn(const char* mode, Display* display, GLXFBConfig config, GLXPbuffer pbuffer,
                          GLXContext context) {
    if (strcmp(mode, "--shared-list") == 0) {
        const GLuint list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        const int set = setUpTwoStages();
        glEndList();
        GLXContext sharing = glXCreateNewContext(display, config, GLX_RGBA_TYPE, context, True);
        if (!set || !sharing || !glXMakeContextCurrent(display, pbuffer, pbuffer, sharing)) return NULL;
        glCallList(list);
        return glGetError() == GL_NO_ERROR ? sharing : NULL;
    }
    if (!setUpTwoStages()) return NULL;
    if (strcmp(mode, "--released") == 0) {
        ParameteriFunction parameteri = FIND(ParameteriFunction, glCombinerParameteriNV);
        if (!glXMakeCurrent(display, None, NULL)) return NULL;
        parameteri(NUM_GENERAL_COMBINERS, 1);
        if (!glXMakeContextCurrent(display, pbuffer, pbuffer, context)) return NULL;
    }
    return context;
}

int main(int argc, char** argv) {
    const char* mode = argc == 2 ? argv[1] : "";
    if (argc == 3 && strcmp(argv[1], "--locale") == 0) {
        if (!setlocale(LC_ALL, argv[2])) {
            printf("no locale %s\n", argv[2]);
            return 4;
        }
        printf("locale %s: %.1f\n", argv[2], 0.5);
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        printf("no display\n");
        return 2;
    }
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
    if (!configs || count == 0) {
        printf("no pixel format\n");
        return 2;
    }
    const int size[] = {GLX_PBUFFER_WIDTH, 16, GLX_PBUFFER_HEIGHT, 16, None};
    GLXPbuffer pbuffer = glXCreatePbuffer(display, configs[0], size);
    GLXContext context = glXCreateNewContext(display, configs[0], GLX_RGBA_TYPE, NULL, True);
    if (!context || !glXMakeContextCurrent(display, pbuffer, pbuffer, context)) {
        printf("no context\n");
        return 2;
    }
    const char* extensions = (const char*)glGetString(GL_EXTENSIONS);
    const int offered = extensions && listed(extensions, "GL_NV_register_combiners");
    const int offered2 = extensions && listed(extensions, "GL_NV_register_combiners2");
    printf("GL_NV_register_combiners %s\n", offered ? "offered" : "missing");
    printf("GL_NV_register_combiners2 %s\n", offered2 ? "offered" : "missing");
    int result = 3;
    GLXContext drawing = NULL;
    if (offered && offered2 && find("glCombinerStageParameterfvNV") &&
        (drawing = setUpIn(mode, display, configs[0], pbuffer, context)) != NULL) {
        glViewport(0, 0, 16, 16);
        drawTexturedQuad();
        GLubyte pixel[4] = {0, 0, 0, 0};
        glReadBuffer(GL_BACK);
        glReadPixels(8, 8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        const GLenum error = glGetError();
        printf("pixel %d %d %d %d, error 0x%x\n", pixel[0], pixel[1], pixel[2], pixel[3], error);
        result = pixel[0] == 60 && pixel[1] == 50 && pixel[2] == 100 && pixel[3] == 255 && !error ? 0 : 1;
    }
    if (offered && !listedByIndex() && result == 0) result = 5;
    XFree(configs);
    glXMakeContextCurrent(display, None, None, NULL);
    if (drawing && drawing != context) glXDestroyContext(display, drawing);
    glXDestroyContext(display, context);
    glXDestroyPbuffer(display, pbuffer);
    XCloseDisplay(display);
    return result;
}
