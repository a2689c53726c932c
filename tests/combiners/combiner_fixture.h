// The fixture of the combiner tests: a real context under the emulation,
// the entry points, and helpers to make textures, draw and read back.
#pragma once

#include "tests/combiners/combiner_api.h"
#include "tests/combiners/glx_context.h"
#include "tests/support/combiner_model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#define GL_CLAMP_TO_BORDER GL_CLAMP_TO_BORDER_ARB
#define GL_INTENSITY 0x8049
#define GL_INTENSITY8 0x804B
#define GL_LUMINANCE8 0x8040
#define GL_LUMINANCE8_ALPHA8 0x8045

class CombinerTest : public ::testing::Test {
public:
    static constexpr int SURFACE = 64;

protected:
    void SetUp() override;
    void TearDown() override;

    // A 2D texture of the base format with the given texels (tightly packed).
    GLuint makeTexture(GLenum baseFormat, int width, int height, const std::vector<std::uint8_t>& texels,
                       GLenum filter = GL_NEAREST, GLenum wrap = GL_CLAMP_TO_EDGE);
    // Binds the texture on the unit and enables GL_TEXTURE_2D there (texture 0: disables it).
    void bindUnit(int unit, GLuint texture);
    // Pixel coordinates: one unit per pixel, the origin at the bottom left.
    void usePixelProjection();
    std::vector<combiner_model::Bytes> readPixels(int x, int y, int width, int height);
    // glGetError until it reports nothing; the codes it reported.
    std::vector<GLenum> drainErrors();

public:
    // Both the context's emulation and a model follow the same calls.
    struct Both {
        CombinerApi& api;
        combiner_model::State& model;
        void combinerParameterfv(GLenum pname, const GLfloat* params);
        void combinerParameteri(GLenum pname, GLint param);
        void combinerInput(GLenum stage, GLenum portion, GLenum variable, GLenum input, GLenum mapping,
                           GLenum componentUsage);
        void combinerOutput(GLenum stage, GLenum portion, GLenum abOutput, GLenum cdOutput, GLenum sumOutput,
                            GLenum scale, GLenum bias, GLboolean abDotProduct, GLboolean cdDotProduct,
                            GLboolean muxSum);
        void finalCombinerInput(GLenum variable, GLenum input, GLenum mapping, GLenum componentUsage);
    };

protected:
    std::unique_ptr<GlxContext> context;
    CombinerApi api{};
    std::vector<GLuint> textures;
};
