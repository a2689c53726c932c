/* A GLX program with the contexts that cannot have NV_register_combiners:
 * a core profile 3.3 one and an OpenGL ES 2.0 one (GLX_EXT_create_context_es2_profile).
 * Each is made current a few times and asked what a program asks: the error
 * after every make-current, the version, the extensions (by string or by
 * index) and a query and an enable the combiners would answer. It prints
 * all of it, so that its output under the preload library can be compared
 * with its output without it: the two must be the same. */
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <stdio.h>
#include <string.h>

enum {
    CONTEXT_MAJOR_VERSION = 0x2091,
    CONTEXT_MINOR_VERSION = 0x2092,
    CONTEXT_PROFILE_MASK = 0x9126,
    CONTEXT_CORE_PROFILE_BIT = 0x1,
    CONTEXT_ES2_PROFILE_BIT = 0x4,
    NUM_EXTENSIONS = 0x821D,
    REGISTER_COMBINERS = 0x8522,
    MAX_GENERAL_COMBINERS = 0x854D
};

typedef GLXContext (*CreateContextAttribs)(Display*, GLXFBConfig, GLXContext, Bool, const int*);
typedef const GLubyte* (*GetStringi)(GLenum, GLuint);

static int countCombinerNames(const char* names) {
    int found = 0;
    for (const char* at = names; at && (at = strstr(at, "GL_NV_register_combiners")) != NULL; ++at) ++found;
    return found;
}

static void askContext(const char* label, int es) {
    printf("%s: GL_VERSION %s\n", label, (const char*)glGetString(GL_VERSION));
    if (es) {
        printf("%s: combiner names in GL_EXTENSIONS %d\n", label,
               countCombinerNames((const char*)glGetString(GL_EXTENSIONS)));
    } else {
        GetStringi getStringi = (GetStringi)glXGetProcAddressARB((const GLubyte*)"glGetStringi");
        GLint count = 0;
        glGetIntegerv(NUM_EXTENSIONS, &count);
        int found = 0;
        for (GLint i = 0; getStringi && i < count; ++i)
            found += countCombinerNames((const char*)getStringi(GL_EXTENSIONS, (GLuint)i));
        printf("%s: GL_NUM_EXTENSIONS %d, combiner names by index %d\n", label, (int)count, found);
    }
    printf("%s: error after the queries 0x%x\n", label, glGetError());
    GLint general = -1;
    glGetIntegerv(MAX_GENERAL_COMBINERS, &general);
    const GLenum getError = glGetError();
    glEnable(REGISTER_COMBINERS);
    const GLenum enableError = glGetError();
    const int enabled = glIsEnabled(REGISTER_COMBINERS);
    printf("%s: GL_MAX_GENERAL_COMBINERS_NV %d, error 0x%x; enable's error 0x%x, enabled %d, error 0x%x\n", label,
           (int)general, getError, enableError, enabled, glGetError());
    void (*combinerInput)(void) = glXGetProcAddressARB((const GLubyte*)"glCombinerInputNV");
    printf("%s: glCombinerInputNV %s\n", label, combinerInput ? "named" : "not named");
}

static void run(Display* display, GLXFBConfig config, GLXPbuffer pbuffer, const char* label, const int* attributes,
                int es) {
    CreateContextAttribs create =
        (CreateContextAttribs)glXGetProcAddressARB((const GLubyte*)"glXCreateContextAttribsARB");
    GLXContext context = create ? create(display, config, NULL, True, attributes) : NULL;
    if (!context) {
        printf("%s: no context\n", label);
        return;
    }
    for (int i = 0; i < 3; ++i) {
        if (!glXMakeContextCurrent(display, pbuffer, pbuffer, context)) {
            printf("%s: not made current\n", label);
            break;
        }
        printf("%s: error after make-current %d: 0x%x\n", label, i, glGetError());
        askContext(label, es);
        glXMakeContextCurrent(display, None, None, NULL);
    }
    glXDestroyContext(display, context);
}

int main(void) {
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        printf("no display\n");
        return 2;
    }
    const int wanted[] = {GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_RED_SIZE, 8, None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), wanted, &count);
    if (!configs || count == 0) {
        printf("no pixel format\n");
        return 2;
    }
    const int size[] = {GLX_PBUFFER_WIDTH, 16, GLX_PBUFFER_HEIGHT, 16, None};
    GLXPbuffer pbuffer = glXCreatePbuffer(display, configs[0], size);
    const int core[] = {CONTEXT_MAJOR_VERSION,    3,   CONTEXT_MINOR_VERSION, 3, CONTEXT_PROFILE_MASK,
                        CONTEXT_CORE_PROFILE_BIT, None};
    const int es2[] = {CONTEXT_MAJOR_VERSION,   2,   CONTEXT_MINOR_VERSION, 0, CONTEXT_PROFILE_MASK,
                       CONTEXT_ES2_PROFILE_BIT, None};
    run(display, configs[0], pbuffer, "core 3.3", core, 0);
    run(display, configs[0], pbuffer, "ES 2.0", es2, 1);
    XFree(configs);
    glXDestroyPbuffer(display, pbuffer);
    XCloseDisplay(display);
    return 0;
}
