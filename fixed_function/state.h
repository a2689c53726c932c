// A rendering context's OpenGL 1.x state, the shared objects and the
// helpers every part of the module uses.
#pragma once

#include "fixed_function/fixed_function.h"
#include "fixed_function/legacy_names.h"
#include "fixed_function/matrix.h"
#include "fixed_function/stage_interface.h"

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace fixed_function {

constexpr int TEXTURE_UNITS = stage::TEXTURE_UNITS;
// The driver's units the module's own images are bound to and drawn from,
// bitmaps' and pixel rectangles' each: none of the OpenGL 1.x units, so that
// drawing them leaves those units' bindings alone and each image stays bound
// from one frame to the next. The last of the 16 every ES 3 driver has.
constexpr GLenum BITMAP_UNIT = es3::TEXTURE0 + 15;
constexpr GLenum PIXELS_UNIT = es3::TEXTURE0 + 14;
constexpr int MATRIX_STACK_DEPTH = 32;
constexpr int ATTRIB_STACK_DEPTH = 16;
constexpr int LIST_NESTING = 64;

using Vec4 = std::array<float, 4>;

struct TextureUnit {
    bool enabled = false;  // GL_TEXTURE_2D
    GLuint bound = 0;
    GLenum envMode = legacy::MODULATE;
    Vec4 envColor{0, 0, 0, 0};
    Vec4 texCoord{0, 0, 0, 1};
};

struct RasterPosition {
    Vec4 window{0, 0, 0, 1};
    Vec4 color{1, 1, 1, 1};
    bool valid = true;
};

// The state the attribute stack saves, with the group each part belongs to.
struct State {
    // GL_CURRENT_BIT (with the units' coordinates)
    Vec4 color{1, 1, 1, 1};
    RasterPosition raster;
    // GL_ENABLE_BIT (with the units' GL_TEXTURE_2D)
    std::map<GLenum, bool> enables;
    // GL_TRANSFORM_BIT
    GLenum matrixMode = legacy::MODELVIEW;
    // GL_COLOR_BUFFER_BIT
    GLenum blendSource = es3::ONE;
    GLenum blendDestination = GL_ZERO;
    GLenum blendEquation = es3::FUNC_ADD;
    Vec4 clearColor{0, 0, 0, 0};
    std::array<GLboolean, 4> colorMask{1, 1, 1, 1};
    // GL_DEPTH_BUFFER_BIT
    GLenum depthFunc = es3::LESS;
    GLboolean depthMask = 1;
    float clearDepth = 1;
    // GL_VIEWPORT_BIT
    std::array<GLint, 4> viewport{0, 0, 0, 0};
    // GL_SCISSOR_BIT
    std::array<GLint, 4> scissor{0, 0, 0, 0};
    // GL_LIST_BIT
    GLuint listBase = 0;
    // GL_LIGHTING_BIT
    GLenum shadeModel = legacy::SMOOTH;
    // GL_HINT_BIT
    GLenum perspectiveHint = es3::DONT_CARE;
    // GL_POLYGON_BIT
    GLenum cullFace = es3::BACK;
    GLenum frontFace = es3::CCW;
    // GL_TEXTURE_BIT (the bindings and environments of the units)
    GLuint activeUnit = 0;
    std::array<TextureUnit, TEXTURE_UNITS> units;
};

// What the module keeps of a texture object: what sampling must know.
struct TextureRecord {
    GLenum baseFormat = es3::RGBA;
    bool keptAsRgba = false;  // an alpha image the driver keeps as RGBA (textures.cpp)
    GLsizei width = 0;
    GLsizei height = 0;
    GLenum minFilter = 0x2702;  // GL_NEAREST_MIPMAP_LINEAR
    GLenum magFilter = GL_LINEAR;
    GLenum wrapS = es3::REPEAT;
    GLenum wrapT = es3::REPEAT;
    Vec4 borderColor{0, 0, 0, 0};
};

using Command = std::function<void()>;

struct BitmapImage;

// A glBitmap's arguments, with its image made in the driver (null when
// empty).
struct Bitmap {
    GLsizei width = 0;
    GLsizei height = 0;
    GLfloat xorig = 0;
    GLfloat yorig = 0;
    GLfloat xmove = 0;
    GLfloat ymove = 0;
    std::shared_ptr<BitmapImage> image;
};

// Display lists; a list being executed is held while it runs, so that it may
// delete or replace itself. A list that holds one bitmap and nothing else (a
// font's glyph) is known as such, so that glCallLists can draw a run of them
// at once.
struct ListStore {
    std::unordered_map<GLuint, std::shared_ptr<const std::vector<Command>>> lists;
    std::unordered_map<GLuint, Bitmap> glyphs;
};

struct Vertex {
    Vec4 position;
    Vec4 color;
    std::array<Vec4, TEXTURE_UNITS> texCoords;
};

struct SavedAttributes {
    GLbitfield mask;
    State state;
};

struct Context {
    State state;
    std::vector<Matrix> modelview{Matrix::identity()};
    std::vector<Matrix> projection{Matrix::identity()};
    std::vector<SavedAttributes> attributeStack;
    std::deque<GLenum> errors;
    std::shared_ptr<ListStore> lists = std::make_shared<ListStore>();
    // glNewList .. glEndList
    GLuint compilingList = 0;
    GLenum compilingMode = 0;
    std::vector<Command> compiled;
    std::shared_ptr<const Bitmap> compiledGlyph;  // the bitmap of a list so far only that
    int listDepth = 0;                            // lists being executed
    // glBegin .. glEnd
    bool insideBegin = false;
    GLenum primitive = 0;
    std::vector<Vertex> vertices;
    // The drawable
    GLuint framebuffer = 0;
    bool viewportSet = false;
    // The program the caller made current with glUseProgram, 0 for none.
    GLuint userProgram = 0;
    // A call since the last glGetError may have failed in the driver.
    bool driverMayHaveFailed = false;
    // Unpacking of bitmaps (client state, not on the attribute stack)
    GLint unpackAlignment = 4;
    bool unpackLsbFirst = false;
};

// Counts the driver's losses of its objects: a cache made in an earlier
// generation holds names that are gone.
unsigned driverGeneration();
// True when a cache last made in generation `madeIn` must be made (again):
// the first time, and after the driver lost its objects. Records the current
// generation in `madeIn`.
bool remake(unsigned& madeIn);

// A texture of the module's own in the driver. One made before the driver
// lost its objects is not deleted: its name went with them.
struct DriverTexture {
    GLuint name = 0;
    unsigned madeIn = driverGeneration();
    DriverTexture() { driver().genTextures(1, &name); }
    ~DriverTexture() {
        if (madeIn == driverGeneration()) driver().deleteTextures(1, &name);
    }
    DriverTexture(const DriverTexture&) = delete;
    DriverTexture& operator=(const DriverTexture&) = delete;
};

// The current context, or null.
Context* current();

// The context a state call acts on: null when none is current, or between
// glBegin and glEnd, where OpenGL 1.x allows no state call (raising
// GL_INVALID_OPERATION).
Context* settable();

// Records an OpenGL error in the current context (the first of a kind stays
// until glGetError takes it).
void raise(GLenum error);

// Notes a driver call that the module cannot validate in full (one that
// allocates or reads back), so that glGetError asks the driver.
void driverMayHaveFailed();

// While a list is compiled: keeps the command in it and answers whether the
// call is only compiled (GL_COMPILE), so that the caller returns.
bool compiled(Command command);

// Sends the parts of the state that live in the driver to it.
void sendDriverState(const State& state);

// Shared texture objects (one driver context holds them all).
std::unordered_map<GLuint, TextureRecord>& textures();
TextureRecord* boundTexture(const Context& context, int unit);

// The modelview or projection stack the matrix mode selects.
std::vector<Matrix>& currentStack(Context& context);

}  // namespace fixed_function
