/*
 * Brings the program from nothing to a window, a pbuffer sharing its textures, and the buffers the
 * fire needs. DemoInit() runs the stages in order of dependence and stops at the first that fails,
 * returning false without undoing the earlier ones. The window comes first because the extension
 * checks and limit queries need a current context, and the pbuffer comes last of the checks
 * because its entry points are set up by them.
 */
#include "fire/demo_init.h"

#include "fire/fire_data.h"
#include "framework/gl_window.h"
#include "gl/extensions.h"
#include "gl/pbuffer.h"
#include "log/error_log.h"
#include "timing/timer.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

namespace {

const int fieldBytes = fireWidth * fireHeight;
const int requiredTextureUnits = 4;
const int requiredGeneralCombiners = 3;

bool checkExtensions() {
    // The chain stops at the first extension that fails to set up, so the later ones are then not
    // tried.
    return SetUpARB_multitexture() && SetUpEXT_blend_minmax() && SetUpEXT_blend_subtract() &&
           SetUpARB_texture_border_clamp() && SetUpNV_register_combiners() && SetUpWGL_ARB_extensions_string();
}

bool checkLimits() {
    GLint textureUnits = 0;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &textureUnits);
    if (textureUnits < requiredTextureUnits) {
        errorLog.logError("I require at least 4 texture units");
        return false;
    }
    GLint generalCombiners = 0;
    glGetIntegerv(GL_MAX_GENERAL_COMBINERS_NV, &generalCombiners);
    if (generalCombiners < requiredGeneralCombiners) {
        errorLog.logError("I require at least 3 general register combiners");
        return false;
    }
    return true;
}

bool checkWGLExtensions() {
    // wglGetExtensionsStringARB is itself an extension function, so checkExtensions() has to
    // succeed before this call.
    const char* extensionString = wglGetExtensionsStringARB(window.hDC);
    return SetUpWGL_ARB_pbuffer(extensionString) && SetUpWGL_ARB_pixel_format(extensionString);
}

bool createPbuffer() {
    // WGL attribute lists end with a 0, so a lone 0 is an empty list.
    const int noExtraIAttribs[] = {0};
    const int noPbufferAttribs[] = {0};
    return pbuffer.create(fireWidth, fireHeight, 32, 24, 8, 0, noExtraIAttribs, noPbufferAttribs);
}

void configureFieldTexture(GLuint texture, GLint wrap) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void uploadField(const unsigned char* block) {
    // One byte per texel, 64 to a row. That is a multiple of 4, so rows need no padding under GL's
    // default unpack alignment.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, fireWidth, fireHeight, 0, GL_ALPHA, GL_UNSIGNED_BYTE, block);
}

bool createFireTexture() {
    glGenTextures(1, &fireTexture);
    // Samples beyond the edge read the border, 0 by default, so combinePass() draws no heat from
    // outside the field or from its opposite side.
    configureFieldTexture(fireTexture, GL_CLAMP_TO_BORDER_ARB);
    unsigned char* block = new (std::nothrow) unsigned char[fieldBytes];
    if (!block) {
        errorLog.logError("Unable to create space for initial texture data");
        return false;
    }
    std::memset(block, 0, fieldBytes);
    uploadField(block);
    // glTexImage2D has taken its copy of the pixels by the time it returns, so the block can go.
    delete[] block;
    return true;
}

// One rand() per 2 x 2 block, bottom row pair first, left to right.
void fillCoolingPattern(unsigned char* block) {
    for (int pair = 0; pair < fireHeight / 2; ++pair) {
        for (int column = 0; column < fireWidth / 2; ++column) {
            const unsigned char value = static_cast<unsigned char>(std::rand() % coolingValueCount);
            // Pair 1, column 3 starts at 2 * 64 + 6 = 134, so bytes 134, 135, 198 and 199 get the
            // value.
            unsigned char* lower = block + 2 * pair * fireWidth + 2 * column;
            lower[0] = lower[1] = value;
            lower[fireWidth] = lower[fireWidth + 1] = value;
        }
    }
}

bool createCoolingTextures() {
    glGenTextures(coolingTextureCount, coolingTextures);
    unsigned char* block = new (std::nothrow) unsigned char[fieldBytes];
    if (!block) {
        errorLog.logError("Unable to create space for cooling texture data");
        return false;
    }
    // One block serves all the textures in turn, as each fill overwrites every byte.
    for (GLuint texture : coolingTextures) {
        configureFieldTexture(texture, GL_CLAMP);
        fillCoolingPattern(block);
        uploadField(block);
    }
    delete[] block;
    return true;
}

bool allocateFuel() {
    // The row stays allocated after start-up, since each fire step rewrites and draws it.
    fuel = new (std::nothrow) unsigned char[fireWidth];
    if (!fuel) {
        errorLog.logError("Unable to allocate memory for fuel");
        return false;
    }
    return true;
}

}  // namespace

bool DemoInit() {
    if (!window.create("Calorith", 320, 240, 32, 24, 8, windowedMode)) return false;
    if (!checkExtensions() || !checkLimits() || !checkWGLExtensions() || !createPbuffer()) return false;
    // Sharing is set up before any texture is made, so that the names created below work in both
    // contexts.
    wglShareLists(window.hRC, pbuffer.hRC);
    if (!createFireTexture() || !createCoolingTextures() || !allocateFuel()) return false;
    // Seeding follows the cooling patterns, so the time affects later rand() calls, such as those
    // for the fuel, and not these patterns.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    timer.reset();
    return true;
}
