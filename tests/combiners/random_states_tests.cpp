// Seeded random combiner states over random textures and colours: each is
// drawn into an 8 x 8 tile, read back and compared with the model on every
// pixel. The same states with constant colours of 0s and 1s, which programs
// take as numbers, are drawn beside their ordinary twins.
#include "tests/combiners/combiner_fixture.h"

#include <random>
#include <sstream>
#include <string>

namespace {

using combiner_model::Bytes;

// Draws seeded random register combiner setups through OpenGL and compares every pixel with what
// the model computes. StateMaker sends each setting to both sides at once; drawTile then takes
// textures, fog and colours from the same generator, computes the expected bytes and draws one
// quad per pixel. failedTiles reads the surface once a whole batch of tiles is on it, so a batch
// must be compared before the next one draws over it. The seed decides everything but a tile's
// place, so the order and number of random draws are part of each case.
constexpr int TILE = 8;
constexpr int TILES_PER_ROW = CombinerTest::SURFACE / TILE;
constexpr int TILES = TILES_PER_ROW * TILES_PER_ROW;
constexpr int UNITS = 8;
// TILES has to divide this: the batch loops use integer division, so a remainder would go undrawn
// while the failure message still named the full number.
constexpr int STATES = 1024;

const GLenum GENERAL_REGISTERS[] = {GL_ZERO,
                                    GL_CONSTANT_COLOR0_NV,
                                    GL_CONSTANT_COLOR1_NV,
                                    GL_FOG,
                                    GL_PRIMARY_COLOR_NV,
                                    GL_SECONDARY_COLOR_NV,
                                    GL_SPARE0_NV,
                                    GL_SPARE1_NV,
                                    GL_TEXTURE0_ARB,
                                    GL_TEXTURE0_ARB + 1,
                                    GL_TEXTURE0_ARB + 2,
                                    GL_TEXTURE0_ARB + 3,
                                    GL_TEXTURE0_ARB + 4,
                                    GL_TEXTURE0_ARB + 5,
                                    GL_TEXTURE0_ARB + 6,
                                    GL_TEXTURE0_ARB + 7};

// Registers a general combiner may write. The constants, fog and zero are read-only there, so
// picking one as an output would make the state invalid.
const GLenum WRITABLE_REGISTERS[] = {GL_PRIMARY_COLOR_NV, GL_SECONDARY_COLOR_NV, GL_SPARE0_NV,       GL_SPARE1_NV,
                                     GL_TEXTURE0_ARB,     GL_TEXTURE0_ARB + 1,   GL_TEXTURE0_ARB + 2};

const GLenum MAPPINGS[] = {GL_UNSIGNED_IDENTITY_NV, GL_UNSIGNED_INVERT_NV,  GL_EXPAND_NORMAL_NV,   GL_EXPAND_NEGATE_NV,
                           GL_HALF_BIAS_NORMAL_NV,  GL_HALF_BIAS_NEGATE_NV, GL_SIGNED_IDENTITY_NV, GL_SIGNED_NEGATE_NV};

const GLenum SCALES[] = {GL_NONE, GL_SCALE_BY_TWO_NV, GL_SCALE_BY_FOUR_NV, GL_SCALE_BY_ONE_HALF_NV};

// GL_RGBA stands here three times, so three of the eight pool textures have four independent
// components.
const GLenum TEXTURE_FORMATS[] = {GL_RGBA,      GL_RGB,  GL_ALPHA, GL_LUMINANCE, GL_LUMINANCE_ALPHA,
                                  GL_INTENSITY, GL_RGBA, GL_RGBA};

// The default covers the one-byte formats: alpha, luminance and intensity. A wider format added to
// TEXTURE_FORMATS needs its own case, or its texel array comes out too short.
int componentsOf(GLenum format) {
    switch (format) {
    case GL_RGBA:
        return 4;
    case GL_RGB:
        return 3;
    case GL_LUMINANCE_ALPHA:
        return 2;
    default:
        return 1;
    }
}

// Takes exactly one number from the generator. The output of std::mt19937 is fixed by the C++
// standard, so a seed gives the same picks with any standard library, which
// std::uniform_int_distribution does not promise.
template <typename T, size_t N>
T pick(std::mt19937& random, const T (&choices)[N]) {
    return choices[random() % N];
}

bool chance(std::mt19937& random, int percent) { return static_cast<int>(random() % 100) < percent; }

// Makes one random valid state in both the context and the model, writing down the calls.
class StateMaker {
public:
    // With unitConstants, each constant colour component is rounded to 0 or 1.
    StateMaker(CombinerTest::Both& both, std::mt19937& random, bool unitConstants)
        : both(both), random(random), unitConstants(unitConstants) {}

    // Call it once per maker: the log is never cleared, so a second call would return both states'
    // text. Constants, stages and final combiner draw from one generator in this order, and a
    // change of order gives every seed another state.
    std::string make() {
        constants();
        // Remainders 0 to 7 become 1 to 8 stages, as at least one general combiner has to be
        // active.
        const GLint stages = 1 + static_cast<GLint>(random() % 8);
        both.combinerParameteri(GL_NUM_GENERAL_COMBINERS_NV, stages);
        both.combinerParameteri(GL_COLOR_SUM_CLAMP_NV, chance(random, 50) ? 1 : 0);
        log << "stages " << stages << "\n";
        for (GLint s = 0; s < stages; ++s) {
            for (GLenum portion : {GL_RGB, GL_ALPHA}) portionState(GL_COMBINER0_NV + static_cast<GLenum>(s), portion);
        }
        finalCombiner();
        return log.str();
    }

private:
    void constants() {
        for (GLenum pname : {GL_CONSTANT_COLOR0_NV, GL_CONSTANT_COLOR1_NV}) {
            GLfloat colour[4];
            for (GLfloat& c : colour) {
                // Four in five components are exact byte values; the rest run from -0.2 to 1.199,
                // so that values outside 0 to 1 are tried as well.
                c = chance(random, 80) ? static_cast<GLfloat>(random() % 256) / 255.0f
                                       : static_cast<GLfloat>(random() % 1400) / 1000.0f - 0.2f;
                // Rounded only after the random numbers are taken, so both settings of
                // unitConstants use up the same numbers and differ in nothing but the constants.
                // 128/255 becomes 1, 127/255 becomes 0.
                if (unitConstants) c = c >= 0.5f ? 1.0f : 0.0f;
            }
            both.combinerParameterfv(pname, colour);
            log << std::hex << "parameter 0x" << pname << std::dec << " " << colour[0] << " " << colour[1] << " "
                << colour[2] << " " << colour[3] << "\n";
        }
    }

    // Sets the four inputs, then the outputs, of one portion of one stage. Combinations OpenGL
    // would refuse are steered to valid ones here, since a refused call would leave the context
    // and the model in different states.
    void portionState(GLenum stage, GLenum portion) {
        const bool rgb = portion == GL_RGB;
        for (int v = 0; v < 4; ++v) {
            GLenum input = pick(random, GENERAL_REGISTERS);
            GLenum usage = rgb ? (chance(random, 70) ? GL_RGB : GL_ALPHA) : (chance(random, 70) ? GL_ALPHA : GL_BLUE);
            // A general combiner cannot read the alpha of fog, so the usage falls back to the
            // other one this portion allows.
            if (input == GL_FOG && usage == GL_ALPHA) usage = rgb ? GL_RGB : GL_BLUE;
            const GLenum mapping = pick(random, MAPPINGS);
            both.combinerInput(stage, portion, GL_VARIABLE_A_NV + static_cast<GLenum>(v), input, mapping, usage);
            log << std::hex << "input 0x" << stage << " 0x" << portion << " "
                << "ABCD"[v] << " 0x" << input << " 0x" << mapping << " 0x" << usage << std::dec << "\n";
        }
        GLenum outputs[3];
        for (int k = 0; k < 3; ++k) {
            outputs[k] = chance(random, 35) ? GL_DISCARD_NV : pick(random, WRITABLE_REGISTERS);
            for (int other = 0; other < k; ++other) {
                // Outputs of one portion must go to different registers, with discard as the
                // exception. Spare 0, discard, spare 0 becomes spare 0, discard, discard.
                if (outputs[other] == outputs[k]) outputs[k] = GL_DISCARD_NV;
            }
        }
        const GLenum scale = pick(random, SCALES);
        // The negative bias is valid only with no scale or a scale by two. With the other scales
        // the && below also skips its random draw.
        const bool biasAllowed = scale == GL_NONE || scale == GL_SCALE_BY_TWO_NV;
        const GLenum bias = biasAllowed && chance(random, 40) ? GL_BIAS_BY_NEGATIVE_ONE_HALF_NV : GL_NONE;
        // Dot products exist in the RGB portion only; for alpha both flags stay false and no
        // random number is used up.
        const GLboolean abDot = rgb && chance(random, 25);
        const GLboolean cdDot = rgb && chance(random, 25);
        const GLboolean mux = chance(random, 30);
        both.combinerOutput(stage, portion, outputs[0], outputs[1], outputs[2], scale, bias, abDot, cdDot, mux);
        log << std::hex << "output 0x" << stage << " 0x" << portion << " 0x" << outputs[0] << " 0x" << outputs[1]
            << " 0x" << outputs[2] << " 0x" << scale << " 0x" << bias << std::dec << " " << int(abDot) << int(cdDot)
            << int(mux) << "\n";
    }

    void finalCombiner() {
        for (int v = 0; v < 7; ++v) {
            const GLenum variable = GL_VARIABLE_A_NV + static_cast<GLenum>(v);
            GLenum input = pick(random, GENERAL_REGISTERS);
            GLenum usage = chance(random, 65) ? GL_RGB : GL_ALPHA;
            // G is a single alpha value, so it reads alpha or blue and never RGB.
            if (v == 6) usage = chance(random, 65) ? GL_ALPHA : GL_BLUE;
            // Only A to D may take the two computed inputs, and A only the product of E and F.
            // Both have colour but no alpha, hence the RGB usage.
            if (v < 4 && chance(random, 20)) {
                input = (v == 0 || chance(random, 50)) ? GL_E_TIMES_F_NV : GL_SPARE0_PLUS_SECONDARY_COLOR_NV;
                usage = GL_RGB;
            }
            const GLenum mapping = chance(random, 60) ? GL_UNSIGNED_IDENTITY_NV : GL_UNSIGNED_INVERT_NV;
            both.finalCombinerInput(variable, input, mapping, usage);
            log << std::hex << "final "
                << "ABCDEFG"[v] << " 0x" << input << " 0x" << mapping << " 0x" << usage << std::dec << "\n";
        }
    }

    CombinerTest::Both& both;
    // Shared with drawTile, which goes on drawing numbers from it after make() returns.
    std::mt19937& random;
    const bool unitConstants;
    std::ostringstream log;
};

// The texels are the same bytes that were uploaded, packed row by row, so the model can look up
// what the context samples.
struct PoolTexture {
    GLuint name;
    GLenum format;
    std::vector<std::uint8_t> texels;
};

class RandomStates : public CombinerTest {
protected:
    void SetUp() override {
        CombinerTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // textures would be made without a working context.
        if (HasFatalFailure()) return;
        std::mt19937 random(7);
        for (GLenum format : TEXTURE_FORMATS) {
            // A row of 8 texels takes 8, 16, 24 or 32 bytes, all multiples of 4, so rows need no
            // padding at OpenGL's default unpack alignment.
            std::vector<std::uint8_t> texels(static_cast<size_t>(TILE * TILE * componentsOf(format)));
            for (auto& t : texels) t = static_cast<std::uint8_t>(random() & 0xFF);
            pool.push_back({makeTexture(format, TILE, TILE, texels), format, texels});
        }
        usePixelProjection();
    }

    // One tile's draw and what the model expects of each of its pixels.
    struct Tile {
        std::uint32_t seed;
        std::string description;
        // Row by row with x running fastest, the order in which failedTiles walks the tile.
        std::vector<Bytes> expected;
    };

    // The tile index only places the drawing; two calls with the same seed differ at most in their
    // constant colours.
    Tile drawTile(int tile, std::uint32_t seed, bool unitConstants = false) {
        std::mt19937 random(seed);
        combiner_model::State model;
        Both both{api, model};
        Tile result;
        result.seed = seed;
        result.description = StateMaker(both, random, unitConstants).make();

        combiner_model::Fragment common;
        const PoolTexture* unitTextures[UNITS] = {};
        for (int unit = 0; unit < UNITS; ++unit) {
            const PoolTexture& texture = pool[random() % pool.size()];
            // The pointer stays good because the pool does not grow after SetUp. Several units may
            // share one texture.
            unitTextures[unit] = &texture;
            const bool enabled = chance(random, 75);
            api.activeTexture(GL_TEXTURE0_ARB + static_cast<GLenum>(unit));
            glBindTexture(GL_TEXTURE_2D, texture.name);
            enabled ? glEnable(GL_TEXTURE_2D) : glDisable(GL_TEXTURE_2D);
            // A disabled unit still gets a texture and coordinates; this mask tells the model
            // which units count. Units 0 and 2 alone give 1 | 4 = 5.
            if (enabled) common.enabledUnits |= 1u << unit;
        }
        api.activeTexture(GL_TEXTURE0_ARB);
        GLfloat fog[4];
        for (int c = 0; c < 3; ++c) {
            common.fog[c] = static_cast<std::uint8_t>(random() & 0xFF);
            // A byte divided by 255 converts back to the same byte, so context and model start
            // from equal fog colours.
            fog[c] = common.fog[c] / 255.0f;
        }
        fog[3] = 1;
        common.fog[3] = 255;
        glFogfv(GL_FOG_COLOR, fog);

        const int originX = (tile % TILES_PER_ROW) * TILE;
        const int originY = (tile / TILES_PER_ROW) * TILE;
        glEnable(GL_REGISTER_COMBINERS_NV);
        glBegin(GL_QUADS);
        for (int y = 0; y < TILE; ++y) {
            for (int x = 0; x < TILE; ++x) {
                combiner_model::Fragment fragment = common;
                for (auto& c : fragment.primary) c = static_cast<std::uint8_t>(random() & 0xFF);
                for (int c = 0; c < 3; ++c) fragment.secondary[c] = static_cast<std::uint8_t>(random() & 0xFF);
                for (int unit = 0; unit < UNITS; ++unit) {
                    const PoolTexture& texture = *unitTextures[unit];
                    const int n = componentsOf(texture.format);
                    // The texel for this pixel: with two components, x = 3 and y = 2 start at byte
                    // (2 * 8 + 3) * 2 = 38.
                    fragment.textures[unit] = combiner_model::textureRegister(
                        texture.format, &texture.texels[static_cast<size_t>((y * TILE + x) * n)]);
                }
                result.expected.push_back(combiner_model::shade(model, fragment));
                pixelQuad(originX + x, originY + y, x, y, fragment);
            }
        }
        glEnd();
        glDisable(GL_REGISTER_COMBINERS_NV);
        return result;
    }

    // Draws one pixel as a quad of its own. All four corners carry the same colours, so
    // interpolation cannot change them, and the pixel's centre falls on a texel's centre: for tx =
    // 3, s runs from 3/8 to 4/8 with 3.5/8 in the middle.
    void pixelQuad(int px, int py, int tx, int ty, const combiner_model::Fragment& fragment) {
        glColor4ub(fragment.primary[0], fragment.primary[1], fragment.primary[2], fragment.primary[3]);
        api.secondaryColor3ub(fragment.secondary[0], fragment.secondary[1], fragment.secondary[2]);
        const int corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const auto& corner : corners) {
            const GLfloat s = static_cast<GLfloat>(tx + corner[0]) / TILE;
            const GLfloat t = static_cast<GLfloat>(ty + corner[1]) / TILE;
            for (int unit = 0; unit < UNITS; ++unit)
                api.multiTexCoord2f(GL_TEXTURE0_ARB + static_cast<GLenum>(unit), s, t);
            // The vertex comes last because glVertex takes the colours and coordinates current at
            // that moment.
            glVertex2f(static_cast<GLfloat>(px + corner[0]), static_cast<GLfloat>(py + corner[1]));
        }
    }

    // Reads the surface back and counts the tiles with a pixel the model disagrees with.
    int failedTiles(const std::vector<Tile>& tiles, int& reported);

    std::vector<PoolTexture> pool;
};

std::string bytesText(const Bytes& b) {
    std::ostringstream text;
    // Printed as int, since a stream would write a std::uint8_t as a character.
    text << int(b[0]) << "," << int(b[1]) << "," << int(b[2]) << "," << int(b[3]);
    return text.str();
}

int RandomStates::failedTiles(const std::vector<Tile>& tiles, int& reported) {
    const std::vector<Bytes> pixels = readPixels(0, 0, SURFACE, SURFACE);
    int failed = 0;
    for (size_t tile = 0; tile < tiles.size(); ++tile) {
        const int originX = (static_cast<int>(tile) % TILES_PER_ROW) * TILE;
        const int originY = (static_cast<int>(tile) / TILES_PER_ROW) * TILE;
        for (int i = 0; i < TILE * TILE; ++i) {
            // Turns the index in the tile into a surface position: i = 10 is column 2 of row 1.
            const Bytes& actual = pixels[static_cast<size_t>((originY + i / TILE) * SURFACE + originX + i % TILE)];
            const Bytes& expected = tiles[tile].expected[static_cast<size_t>(i)];
            if (actual == expected) continue;
            ++failed;
            // The caller keeps this count across batches, so a whole test prints at most three
            // full descriptions.
            if (++reported <= 3) {
                ADD_FAILURE() << "seed " << tiles[tile].seed << ", pixel " << i % TILE << "," << i / TILE << ": got "
                              << bytesText(actual) << ", the model says " << bytesText(expected) << "\n"
                              << tiles[tile].description;
            }
            // One wrong pixel settles the tile, so the result counts tiles and not pixels.
            break;
        }
    }
    return failed;
}

TEST_F(RandomStates, EverySeededStateMatchesTheModelOnEveryPixel) {
    int failedStates = 0;
    int reported = 0;
    for (int batch = 0; batch < STATES / TILES; ++batch) {
        std::vector<Tile> tiles;
        for (int tile = 0; tile < TILES; ++tile) {
            // Seeds run on from batch to batch without repeating, so a seed from a failure message
            // names one state.
            tiles.push_back(drawTile(tile, static_cast<std::uint32_t>(1000 + batch * TILES + tile)));
        }
        failedStates += failedTiles(tiles, reported);
        ASSERT_TRUE(drainErrors().empty()) << "batch " << batch;
    }
    EXPECT_EQ(failedStates, 0) << "of " << STATES << " states";
}

// Each state is drawn first with constant colours of 0s and 1s, then in its
// next tile with the ordinary ones: the second draw finds the program its
// twin built, and must not take the twin's constants with it.
TEST_F(RandomStates, StatesWithConstantColoursOfZerosAndOnesMatchTheModel) {
    constexpr int STATE_PAIRS = STATES / 4;
    int failedDraws = 0;
    int reported = 0;
    for (int batch = 0; batch < STATE_PAIRS / (TILES / 2); ++batch) {
        std::vector<Tile> tiles;
        for (int pair = 0; pair < TILES / 2; ++pair) {
            const auto seed = static_cast<std::uint32_t>(5000 + batch * TILES / 2 + pair);
            // Both draws share the seed and so their textures, colours and combiner setup; only
            // the rounding of the constants differs.
            tiles.push_back(drawTile(2 * pair, seed, true));
            tiles.push_back(drawTile(2 * pair + 1, seed, false));
        }
        failedDraws += failedTiles(tiles, reported);
        ASSERT_TRUE(drainErrors().empty()) << "batch " << batch;
    }
    EXPECT_EQ(failedDraws, 0) << "of " << 2 * STATE_PAIRS << " draws";
}

}  // namespace
