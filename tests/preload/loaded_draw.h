/* The combiners probe's draw (combiners_probe.c) for a program that links
 * no libGL and finds every OpenGL function through its toolkit's loader,
 * as SDL2 and GLFW programs do: texture 0 = (100, 40, 0, 255), plus
 * constant colour 0 = (20, 60, 200), halved by a second stage, gives the
 * pixel (60, 50, 100, 255). */
#pragma once

#include <GL/gl.h>

#include <stdio.h>
#include <string.h>

typedef void (*LoadedFunction)(void);
typedef LoadedFunction (*Loader)(const char* name);

/* The names leave out the GL_ prefix, so they cannot clash with macros of the usual spelling that
   the GL headers may define. */
enum {
    NV_REGISTER_COMBINERS = 0x8522,
    NV_VARIABLE_A = 0x8523,
    NV_VARIABLE_B = 0x8524,
    NV_VARIABLE_C = 0x8525,
    NV_VARIABLE_D = 0x8526,
    NV_VARIABLE_G = 0x8529,
    NV_CONSTANT_COLOR0 = 0x852A,
    NV_SPARE0 = 0x852E,
    NV_SPARE1 = 0x852F,
    NV_DISCARD = 0x8530,
    NV_UNSIGNED_IDENTITY = 0x8536,
    NV_UNSIGNED_INVERT = 0x8537,
    NV_SCALE_BY_ONE_HALF = 0x8540,
    NV_NUM_GENERAL_COMBINERS = 0x854E,
    NV_COMBINER0 = 0x8550,
    NV_COMBINER1 = 0x8551
};

/* One list, expanded twice with different meanings of LOADED: first as struct fields, then as
   lookups. A function added here gets both at once, and also becomes required, since a single
   failed lookup ends the draw with 3. */
#define LOADED_FUNCTIONS                                                                                               \
    LOADED(const GLubyte*, GetString, (GLenum))                                                                        \
    LOADED(GLenum, GetError, (void))                                                                                   \
    LOADED(void, Enable, (GLenum))                                                                                     \
    LOADED(void, Disable, (GLenum))                                                                                    \
    LOADED(void, GenTextures, (GLsizei, GLuint*))                                                                      \
    LOADED(void, BindTexture, (GLenum, GLuint))                                                                        \
    LOADED(void, PixelStorei, (GLenum, GLint))                                                                         \
    LOADED(void, TexImage2D, (GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*))             \
    LOADED(void, TexParameteri, (GLenum, GLenum, GLint))                                                               \
    LOADED(void, Color4f, (GLfloat, GLfloat, GLfloat, GLfloat))                                                        \
    LOADED(void, ClearColor, (GLfloat, GLfloat, GLfloat, GLfloat))                                                     \
    LOADED(void, Clear, (GLbitfield))                                                                                  \
    LOADED(void, Viewport, (GLint, GLint, GLsizei, GLsizei))                                                           \
    LOADED(void, Begin, (GLenum))                                                                                      \
    LOADED(void, Vertex2f, (GLfloat, GLfloat))                                                                         \
    LOADED(void, End, (void))                                                                                          \
    LOADED(void, Finish, (void))                                                                                       \
    LOADED(void, ReadPixels, (GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*))                                  \
    LOADED(void, CombinerParameterfvNV, (GLenum, const GLfloat*))                                                      \
    LOADED(void, CombinerParameteriNV, (GLenum, GLint))                                                                \
    LOADED(void, CombinerInputNV, (GLenum, GLenum, GLenum, GLenum, GLenum, GLenum))                                    \
    LOADED(void, CombinerOutputNV,                                                                                     \
           (GLenum, GLenum, GLenum, GLenum, GLenum, GLenum, GLenum, GLboolean, GLboolean, GLboolean))                  \
    LOADED(void, FinalCombinerInputNV, (GLenum, GLenum, GLenum, GLenum))

/* Each entry becomes a pointer field named without the gl prefix, such as GetString. The fields
   hold nothing usable until the lookups have run. */
struct LoadedGL {
#define LOADED(ret, name, params) ret(*name) params;
    LOADED_FUNCTIONS
#undef LOADED
};

/* Matches whole names only. GL_NV_register_combiners is also the start of
   GL_NV_register_combiners2, so a hit followed by '2' is passed over and the search goes on. A
   null list gives 0. */
static int listsExtension(const char* names, const char* name) {
    const size_t length = strlen(name);
    for (const char* at = names; at && (at = strstr(at, name)) != NULL; at += length) {
        /* The comparison with names comes first so that at[-1] is not read before the start of the
           string. */
        if ((at == names || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return 1;
    }
    return 0;
}

/* 0: the right pixel; 1: a wrong one; 3: the extension or a function missing. */
static int drawThroughCombiners(Loader load, int width, int height) {
    /* The caller must have made its context current already, because the calls below act on
       whatever context is current. */
    struct LoadedGL gl;
    int missing = 0;
/* Entry GetString looks up "glGetString" and casts the result to the field's own type. A failed
   lookup only sets the flag, so one run reports every name that is missing. */
#define LOADED(ret, name, params)                                                                                      \
    gl.name = (ret(*) params)load("gl" #name);                                                                         \
    if (!gl.name) {                                                                                                    \
        printf("gl%s not found\n", #name);                                                                             \
        missing = 1;                                                                                                   \
    }
    LOADED_FUNCTIONS
#undef LOADED
    if (missing) return 3;
    const char* names = (const char*)gl.GetString(GL_EXTENSIONS);
    printf("GL_NV_register_combiners %s\n", listsExtension(names, "GL_NV_register_combiners") ? "offered" : "missing");
    if (!listsExtension(names, "GL_NV_register_combiners")) return 3;

    static const GLubyte texel[4] = {100, 40, 0, 255};
    GLuint texture = 0;
    gl.GenTextures(1, &texture);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    /* The default minifying filter wants mipmaps. With level 0 alone the texture would be
       incomplete, so a filter without mipmaps is needed. */
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.Enable(GL_TEXTURE_2D);

    const GLfloat constant[4] = {20 / 255.0f, 60 / 255.0f, 200 / 255.0f, 0};
    gl.CombinerParameterfvNV(NV_CONSTANT_COLOR0, constant);
    /* Stages beyond this count are not run, so the halving in stage 1 depends on the 2. */
    gl.CombinerParameteriNV(NV_NUM_GENERAL_COMBINERS, 2);
    gl.CombinerInputNV(NV_COMBINER0, GL_RGB, NV_VARIABLE_A, GL_TEXTURE0, NV_UNSIGNED_IDENTITY, GL_RGB);
    /* Zero read through the inverting mapping is 1 - 0 = 1, so A times B is just the texel. */
    gl.CombinerInputNV(NV_COMBINER0, GL_RGB, NV_VARIABLE_B, GL_ZERO, NV_UNSIGNED_INVERT, GL_RGB);
    gl.CombinerInputNV(NV_COMBINER0, GL_RGB, NV_VARIABLE_C, NV_CONSTANT_COLOR0, NV_UNSIGNED_IDENTITY, GL_RGB);
    gl.CombinerInputNV(NV_COMBINER0, GL_RGB, NV_VARIABLE_D, GL_ZERO, NV_UNSIGNED_INVERT, GL_RGB);
    /* The third output register takes the sum AB + CD: (100 + 20, 40 + 60, 0 + 200) = (120, 100,
       200). The last flag must stay false, or the stage would select one product instead of adding
       them. */
    gl.CombinerOutputNV(NV_COMBINER0, GL_RGB, NV_DISCARD, NV_DISCARD, NV_SPARE0, GL_NONE, GL_NONE, GL_FALSE, GL_FALSE,
                        GL_FALSE);
    gl.CombinerInputNV(NV_COMBINER1, GL_RGB, NV_VARIABLE_A, NV_SPARE0, NV_UNSIGNED_IDENTITY, GL_RGB);
    gl.CombinerInputNV(NV_COMBINER1, GL_RGB, NV_VARIABLE_B, GL_ZERO, NV_UNSIGNED_INVERT, GL_RGB);
    /* Here the first output register, the product AB, is kept and halved: (120, 100, 200) becomes
       (60, 50, 100). C and D need no setup because their results are discarded. */
    gl.CombinerOutputNV(NV_COMBINER1, GL_RGB, NV_SPARE1, NV_DISCARD, NV_DISCARD, NV_SCALE_BY_ONE_HALF, GL_NONE,
                        GL_FALSE, GL_FALSE, GL_FALSE);
    /* The final stage computes AB + (1 - A)C + D, so zeros in A, B and C let D through unchanged. */
    gl.FinalCombinerInputNV(NV_VARIABLE_A, GL_ZERO, NV_UNSIGNED_IDENTITY, GL_RGB);
    gl.FinalCombinerInputNV(NV_VARIABLE_B, GL_ZERO, NV_UNSIGNED_IDENTITY, GL_RGB);
    gl.FinalCombinerInputNV(NV_VARIABLE_C, GL_ZERO, NV_UNSIGNED_IDENTITY, GL_RGB);
    gl.FinalCombinerInputNV(NV_VARIABLE_D, NV_SPARE1, NV_UNSIGNED_IDENTITY, GL_RGB);
    /* G supplies the alpha: 1 - 0 = 1, read back as 255. */
    gl.FinalCombinerInputNV(NV_VARIABLE_G, GL_ZERO, NV_UNSIGNED_INVERT, GL_ALPHA);

    gl.Viewport(0, 0, width, height);
    /* Without the combiners, white times the texel would give (100, 40, 0), and an undrawn pixel
       stays at the clear colour, so neither passes for the expected result. */
    gl.Color4f(1, 1, 1, 1);
    gl.ClearColor(0, 0, 0, 0);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    gl.Enable(NV_REGISTER_COMBINERS);
    /* No texture coordinates are sent, since the single texel is sampled everywhere. The corners
       fill the viewport under the default identity matrices. */
    gl.Begin(GL_QUADS);
    gl.Vertex2f(-1, -1);
    gl.Vertex2f(1, -1);
    gl.Vertex2f(1, 1);
    gl.Vertex2f(-1, 1);
    gl.End();
    gl.Disable(NV_REGISTER_COMBINERS);
    gl.Finish();
    GLubyte pixel[4] = {0, 0, 0, 0};
    /* Reads the middle, (16, 16) for a 32 by 32 window, well away from the quad's edges. It has to
       happen before any buffer swap, which may leave the back buffer undefined. */
    gl.ReadPixels(width / 2, height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    printf("pixel %d %d %d %d, error 0x%x\n", pixel[0], pixel[1], pixel[2], pixel[3], gl.GetError());
    return pixel[0] == 60 && pixel[1] == 50 && pixel[2] == 100 && pixel[3] == 255 ? 0 : 1;
}
