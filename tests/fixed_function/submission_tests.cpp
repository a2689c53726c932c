// The vertices of each draw reach the driver's buffer once: a draw of
// vertices the buffer holds already draws them from where they are, and
// every draw reads exactly the vertices it was given, after the ring has
// wrapped too. Driven natively over the recording driver, whose buffer
// contents this test keeps.
#include "fixed_function/fixed_function.h"
#include "tests/fixed_function/recorded_context.h"
#include "tests/fixed_function/recording_driver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace ff = fixed_function;

// Floats a vertex takes in the module's buffer: position, colour and the
// four units' coordinates, position first.
constexpr std::size_t FLOATS_PER_VERTEX = 24;

std::vector<float> arrayBuffer;
// The x of each vertex each draw read, as the buffer was when it drew.
std::vector<std::vector<float>> drawnXs;
es3::DriverEntryPoints recorded;

void APIENTRY keepBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    arrayBuffer.assign(static_cast<std::size_t>(size) / sizeof(float), 0.0f);
    if (data) std::memcpy(arrayBuffer.data(), data, static_cast<std::size_t>(size));
    recorded.bufferData(target, size, data, usage);
}

void APIENTRY keepBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
    std::memcpy(reinterpret_cast<char*>(arrayBuffer.data()) + offset, data, static_cast<std::size_t>(size));
    recorded.bufferSubData(target, offset, size, data);
}

void APIENTRY keepDrawnVertices(GLenum mode, GLint first, GLsizei count) {
    std::vector<float> xs;
    for (GLsizei v = 0; v < count; ++v) {
        const std::size_t at = static_cast<std::size_t>(first + v) * FLOATS_PER_VERTEX;
        xs.push_back(at < arrayBuffer.size() ? arrayBuffer[at] : -99.0f);
    }
    drawnXs.push_back(xs);
    recorded.drawArrays(mode, first, count);
}

// A triangle strip whose vertices all have this x.
struct Strip {
    float x;
    int vertices = 4;
};

class Submission : public RecordedContext {
protected:
    void SetUp() override {
        recorded = recording_driver::table();
        es3::DriverEntryPoints keeping = recorded;
        keeping.bufferData = keepBufferData;
        keeping.bufferSubData = keepBufferSubData;
        keeping.drawArrays = keepDrawnVertices;
        ff::useDriver(keeping);
        ff::forgetDriverObjects();  // a ring of its own for each test
        context = ff::createContext();
        ff::makeCurrent(context, 0, 16, 16);
        arrayBuffer.clear();
        drawnXs.clear();
        recording_driver::forget();
    }
    static void draw(Strip strip) {
        ff::glBegin(es3::TRIANGLE_STRIP);
        for (int i = 0; i < strip.vertices; ++i) ff::glVertex4f(strip.x, static_cast<float>(i % 2), 0, 1);
        ff::glEnd();
    }
    static long uploads() {
        long count = 0;
        for (const auto& call : recording_driver::calls()) count += call.name == "glBufferSubData";
        return count;
    }
    static std::vector<float> stripXs(Strip strip) {
        return std::vector<float>(static_cast<std::size_t>(strip.vertices), strip.x);
    }
};

struct Sequence {
    const char* name;
    std::vector<Strip> strips;  // drawn in order
    long uploads;               // how many reach the driver's buffer
};

void PrintTo(const Sequence& sequence, std::ostream* out) { *out << sequence.name; }

class EachSequence : public Submission, public ::testing::WithParamInterface<Sequence> {};

TEST_P(EachSequence, EachDrawReadsItsOwnVerticesAndOnlyNewOnesAreSent) {
    for (const Strip& strip : GetParam().strips) draw(strip);
    const auto& draws = drawnXs;
    ASSERT_EQ(draws.size(), GetParam().strips.size());
    for (std::size_t i = 0; i < draws.size(); ++i) {
        EXPECT_EQ(draws[i], stripXs(GetParam().strips[i])) << "draw " << i;
    }
    EXPECT_EQ(uploads(), GetParam().uploads);
}

// The first strip, then six of 200 vertices: the sixth no longer fits at
// the end of the ring's 1024 and is written over where the first was.
std::vector<Strip> theFirstWrittenOver() {
    std::vector<Strip> strips{{3}};
    for (int i = 0; i < 6; ++i) strips.push_back({10.0f + static_cast<float>(i), 200});
    strips.push_back({3});
    strips.push_back({15, 200});
    return strips;
}

INSTANTIATE_TEST_SUITE_P(Draws, EachSequence,
                         ::testing::Values(Sequence{"theSameStripTwice", {{3}, {3}}, 1},
                                           Sequence{"aStripBetweenTwoOfAnother", {{3}, {5}, {3}}, 2},
                                           Sequence{
                                               "aFrameDrawnAgain", {{1}, {2}, {3}, {1}, {2}, {3}, {1}, {2}, {3}}, 3},
                                           Sequence{"aStripOfTheSamePlaceButOtherVertices", {{3}, {3, 6}, {3}}, 2},
                                           Sequence{"aStripTheRingWroteOverIsSentAgain", theFirstWrittenOver(), 8}),
                         [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

// After the driver lost its objects, its new buffer holds nothing yet.
TEST_F(Submission, AfterALostDriverTheVerticesAreSentAgain) {
    draw({3});
    ff::forgetDriverObjects();
    ff::makeCurrent(context, 0, 16, 16);
    draw({3});
    EXPECT_EQ(uploads(), 2);
    const auto& draws = drawnXs;
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[1], stripXs({3}));
}

}  // namespace
