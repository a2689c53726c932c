// The fixed-function module keeps OpenGL 1.x's error rules, driven natively
// over a driver table that notes its calls: a value a call does not take
// raises GL_INVALID_ENUM (or GL_INVALID_VALUE) there and never reaches the
// driver; between glBegin and glEnd a state call raises GL_INVALID_OPERATION;
// an error is reported for the call that caused it, not for a later one.
#include "fixed_function/fixed_function.h"
#include "fixed_function/legacy_names.h"
#include "tests/fixed_function/recorded_context.h"
#include "tests/fixed_function/recording_driver.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

namespace {

namespace ff = fixed_function;
using recording_driver::rejectedValue;

// Makes calls that OpenGL 1.x refuses and checks two things for each: the error glGetError returns
// and whether the recording driver was reached. Two tables of rows cover refused values and state
// calls inside glBegin and glEnd, and single tests cover when errors are reported and that valid
// values pass. The shared value here is one the recording driver also refuses, so a value that
// slips through leaves an error there. Reading errors removes them, so each check starts from what
// the last one left.
const GLenum bad = static_cast<GLenum>(rejectedValue);

class ErrorRules : public RecordedContext {
protected:
    void SetUp() override {
        RecordedContext::SetUp();
        // Clears what the context's setup sent, so that called() answers for the test's own calls
        // only.
        recording_driver::forget();
    }
    // Every error the module holds, in the order glGetError gives them.
    static std::vector<GLenum> errors() {
        std::vector<GLenum> found;
        // Each glGetError removes the error it returns. The limit of 8 ends the loop even if an
        // error were never cleared, so a broken module fails the test instead of hanging it.
        for (GLenum error = ff::glGetError(); error != es3::NO_PENDING_ERROR && found.size() < 8;
             error = ff::glGetError())
            found.push_back(error);
        return found;
    }
};

// One call with a value it must refuse. The call text also becomes the test's name, so it has to
// be unique.
struct Refused {
    const char* call;
    std::function<void()> make;
    GLenum error;
    const char* driverEntry;  // must not be reached; null when the module keeps the state alone
};

void PrintTo(const Refused& row, std::ostream* out) { *out << row.call; }

class RefusedValues : public ErrorRules, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedValues, RaiseTheirErrorOnTheCallAndNeverReachTheDriver) {
    GetParam().make();
    // Compares the whole list, so a second error from the same call fails as well as a missing
    // one.
    EXPECT_EQ(errors(), std::vector<GLenum>{GetParam().error});
    if (GetParam().driverEntry) {
        EXPECT_FALSE(recording_driver::called(GetParam().driverEntry));
    }
    // Also catches a refused value that went to the driver through an entry other than the row's
    // own, and covers rows that name no entry.
    EXPECT_EQ(recording_driver::errorsLeft(), 0u) << "the driver was handed a value it refuses";
}

// Rows with a null entry are settled inside the module. The saturated factor is refused as a
// destination only; as a source it is valid, which the test of valid setters checks.
INSTANTIATE_TEST_SUITE_P(
    Setters, RefusedValues,
    ::testing::Values(
        Refused{"glDepthFunc", [] { ff::glDepthFunc(bad); }, GL_INVALID_ENUM, "glDepthFunc"},
        Refused{"glBlendFunc source", [] { ff::glBlendFunc(bad, GL_ZERO); }, GL_INVALID_ENUM, "glBlendFunc"},
        Refused{"glBlendFunc destination", [] { ff::glBlendFunc(es3::ONE, bad); }, GL_INVALID_ENUM, "glBlendFunc"},
        Refused{"glBlendFunc saturated destination", [] { ff::glBlendFunc(es3::ONE, es3::SRC_ALPHA_SATURATE); },
                GL_INVALID_ENUM, "glBlendFunc"},
        Refused{"glBlendEquation", [] { ff::glBlendEquation(bad); }, GL_INVALID_ENUM, "glBlendEquation"},
        Refused{"glCullFace", [] { ff::glCullFace(bad); }, GL_INVALID_ENUM, "glCullFace"},
        Refused{"glFrontFace", [] { ff::glFrontFace(bad); }, GL_INVALID_ENUM, "glFrontFace"},
        Refused{"glShadeModel", [] { ff::glShadeModel(bad); }, GL_INVALID_ENUM, nullptr},
        Refused{"glHint mode", [] { ff::glHint(legacy::PERSPECTIVE_CORRECTION_HINT, bad); }, GL_INVALID_ENUM, nullptr},
        Refused{"glEnable", [] { ff::glEnable(bad); }, GL_INVALID_ENUM, "glEnable"},
        Refused{"glIsEnabled", [] { ff::glIsEnabled(bad); }, GL_INVALID_ENUM, nullptr},
        Refused{"glScissor negative width", [] { ff::glScissor(0, 0, -1, 4); }, GL_INVALID_VALUE, "glScissor"},
        Refused{"glClear unknown bit", [] { ff::glClear(es3::COLOR_BUFFER_BIT | 0x1); }, GL_INVALID_VALUE, "glClear"},
        Refused{"glTexParameteri minification filter",
                [] {
                    // Binds a named texture first, so that the filter value is the only thing
                    // wrong with the call that follows.
                    ff::glBindTexture(GL_TEXTURE_2D, 1);
                    ff::glTexParameteri(GL_TEXTURE_2D, es3::TEXTURE_MIN_FILTER, static_cast<GLint>(bad));
                },
                GL_INVALID_ENUM, "glTexParameteri"}),
    [](const ::testing::TestParamInfo<Refused>& info) {
        std::string name = info.param.call;
        // Test names take letters, digits and underscores only: "glBlendFunc source" becomes
        // "glBlendFunc_source". The cast matters because isalnum is undefined for negative char
        // values.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// The arguments are valid ones, so being between glBegin and glEnd is the only reason for a
// refusal.
struct StateCall {
    const char* call;
    std::function<void()> make;
    const char* driverEntry;
};

void PrintTo(const StateCall& row, std::ostream* out) { *out << row.call; }

class InsideBeginEnd : public ErrorRules, public ::testing::WithParamInterface<StateCall> {};

TEST_P(InsideBeginEnd, AStateCallRaisesInvalidOperationAndChangesNothing) {
    ff::glBegin(es3::TRIANGLES);
    // Cleared after glBegin, so that only the call under test can appear in the record.
    recording_driver::forget();
    GetParam().make();
    // Read while the primitive is still open, so reading must return the call's error without
    // adding one of its own.
    EXPECT_EQ(errors(), std::vector<GLenum>{GL_INVALID_OPERATION});
    if (GetParam().driverEntry) {
        EXPECT_FALSE(recording_driver::called(GetParam().driverEntry));
    }
    ff::glEnd();
    // The refused call must not have ended the primitive: glEnd still finds it open and raises
    // nothing.
    EXPECT_EQ(errors(), std::vector<GLenum>{});
}

// The driver entry can differ from the call: OpenGL ES has no glClearDepth with a double, so that
// row watches glClearDepthf.
INSTANTIATE_TEST_SUITE_P(
    Setters, InsideBeginEnd,
    ::testing::Values(
        StateCall{"glBlendFunc", [] { ff::glBlendFunc(es3::ONE, GL_ZERO); }, "glBlendFunc"},
        StateCall{"glBlendEquation", [] { ff::glBlendEquation(es3::FUNC_ADD); }, "glBlendEquation"},
        StateCall{"glDepthFunc", [] { ff::glDepthFunc(es3::LESS); }, "glDepthFunc"},
        StateCall{"glDepthMask", [] { ff::glDepthMask(0); }, "glDepthMask"},
        StateCall{"glClearColor", [] { ff::glClearColor(0, 0, 0, 0); }, "glClearColor"},
        StateCall{"glClearDepth", [] { ff::glClearDepth(1); }, "glClearDepthf"},
        StateCall{"glColorMask", [] { ff::glColorMask(1, 1, 1, 1); }, "glColorMask"},
        StateCall{"glCullFace", [] { ff::glCullFace(es3::BACK); }, "glCullFace"},
        StateCall{"glFrontFace", [] { ff::glFrontFace(es3::CCW); }, "glFrontFace"},
        StateCall{"glScissor", [] { ff::glScissor(0, 0, 4, 4); }, "glScissor"},
        StateCall{"glShadeModel", [] { ff::glShadeModel(legacy::SMOOTH); }, nullptr},
        StateCall{"glHint", [] { ff::glHint(legacy::PERSPECTIVE_CORRECTION_HINT, es3::NICEST); }, nullptr},
        StateCall{"glEnable", [] { ff::glEnable(es3::BLEND); }, "glEnable"},
        StateCall{"glIsEnabled", [] { ff::glIsEnabled(es3::BLEND); }, nullptr},
        StateCall{"glClear", [] { ff::glClear(es3::COLOR_BUFFER_BIT); }, "glClear"},
        StateCall{"glFinish", [] { ff::glFinish(); }, "glFinish"},
        StateCall{"glFlush", [] { ff::glFlush(); }, "glFlush"},
        StateCall{"glBindTexture", [] { ff::glBindTexture(GL_TEXTURE_2D, 1); }, "glBindTexture"},
        StateCall{"glTexEnvi", [] { ff::glTexEnvi(legacy::TEXTURE_ENV, legacy::TEXTURE_ENV_MODE, legacy::ADD); },
                  nullptr}),
    [](const ::testing::TestParamInfo<StateCall>& info) { return std::string(info.param.call); });

const GLubyte texel[4] = {1, 2, 3, 4};

// A valid upload of one RGBA texel, four bytes, which by itself raises no error.
void uploadOneTexel() {
    ff::glBindTexture(GL_TEXTURE_2D, 1);
    ff::glTexImage2D(GL_TEXTURE_2D, 0, es3::RGBA, 1, 1, 0, es3::RGBA, GL_UNSIGNED_BYTE, texel);
}

TEST_F(ErrorRules, AnErrorIsReportedForItsOwnCallNotForALaterValidUpload) {
    ff::glDepthFunc(bad);
    // Reading the error here also clears it. Had the module kept the bad value and passed it on
    // with the upload, the driver's refusal would show up in the last check.
    EXPECT_EQ(ff::glGetError(), GL_INVALID_ENUM) << "glDepthFunc's own error";
    uploadOneTexel();
    EXPECT_TRUE(recording_driver::called("glTexImage2D"));
    EXPECT_EQ(ff::glGetError(), es3::NO_PENDING_ERROR) << "the valid glTexImage2D reported an earlier error";
}

TEST_F(ErrorRules, TheDriversOwnErrorOnAnUploadIsReportedAfterIt) {
    ff::glBindTexture(GL_TEXTURE_2D, 1);
    // The refused value is passed as the width and here does reach the driver. Its error must come
    // back through glGetError once, and then be gone.
    ff::glTexImage2D(GL_TEXTURE_2D, 0, es3::RGBA, static_cast<GLsizei>(rejectedValue), 1, 0, es3::RGBA,
                     GL_UNSIGNED_BYTE, texel);
    EXPECT_EQ(ff::glGetError(), GL_INVALID_ENUM);
    EXPECT_EQ(ff::glGetError(), es3::NO_PENDING_ERROR);
}

// The other side of the refusals: a module that refused too much would pass the tables above but
// fail here. The values differ from OpenGL's initial ones, because a value that is already set is
// not sent again.
TEST_F(ErrorRules, ValidSettersRaiseNothingAndReachTheDriver) {
    ff::glDepthFunc(es3::ALWAYS);
    ff::glBlendFunc(es3::SRC_ALPHA_SATURATE, es3::ONE_MINUS_CONSTANT_ALPHA);
    ff::glBlendEquation(es3::FUNC_REVERSE_SUBTRACT);
    ff::glCullFace(es3::FRONT_AND_BACK);
    ff::glFrontFace(es3::CW);
    ff::glShadeModel(legacy::FLAT);
    ff::glHint(legacy::PERSPECTIVE_CORRECTION_HINT, es3::FASTEST);
    // The accumulation bit belongs to OpenGL 1.x but not to OpenGL ES, so the module has to accept
    // it without an error.
    ff::glClear(es3::COLOR_BUFFER_BIT | es3::DEPTH_BUFFER_BIT | es3::STENCIL_BUFFER_BIT | legacy::ACCUM_BUFFER_BIT);
    EXPECT_EQ(errors(), std::vector<GLenum>{});
    // glShadeModel and glHint are left out because the module keeps their state itself.
    for (const char* entry : {"glDepthFunc", "glBlendFunc", "glBlendEquation", "glCullFace", "glFrontFace", "glClear"})
        EXPECT_TRUE(recording_driver::called(entry)) << entry;
}

}  // namespace
