// The layer's WGL calls leave the thread's last error where they fail, with
// the code Windows gives.
#include "tests/support/gtest_xlib.h"

#include "current_context_test.h"
#include "gl/extension_api.h"
#include "platform/gl_platform.h"
#include "platform/win32_api/wgl_arb.h"

#include <string>

namespace {

// Its address makes a handle that is not null and yet was never given out as a context or a
// pbuffer, so the rows using it test more than a null check.
int otherObject = 0;
HGLRC bogusContext() { return reinterpret_cast<HGLRC>(&otherObject); }
HPBUFFERARB bogusPbuffer() { return reinterpret_cast<HPBUFFERARB>(&otherObject); }

// Declared ahead because the two types need each other: FailingCall's function takes a LastError,
// and LastError takes FailingCall as its parameter type.
class LastError;

struct FailingCall {
    const char* name;
    DWORD errorCode;
    // A plain function pointer, so the row lambdas cannot capture anything and reach the device
    // context and the current context through test.
    bool (*call)(LastError& test);  // true when the call failed as it should
};

// The helpers are public because the lambdas in the table are not members of the class.
class LastError : public gltest::CurrentContextTest, public ::testing::WithParamInterface<FailingCall> {
public:
    HDC dc() { return &surface.dc; }
    HGLRC current() { return context.get(); }
    int pbufferFormat() {
        const int attributes[] = {WGL_DRAW_TO_PBUFFER_ARB, GL_TRUE, 0};
        int format = 0;
        UINT count = 0;
        wglChoosePixelFormatARB(dc(), attributes, nullptr, 1, &format, &count);
        // The returned 0 is the very value that the wglCreatePbufferARBNoFormat row passes as a
        // bad format, so the size and attribute rows depend on a real format being found here.
        return count ? format : 0;
    }
};

TEST_P(LastError, IsTheCodeWindowsGives) {
    // Clears what the fixture's setup or an earlier call may have left, so that an old code cannot
    // pass for the expected one.
    SetLastError(NO_ERROR);
    // Checked first, since the error code says nothing about a call that succeeded.
    ASSERT_TRUE(GetParam().call(*this)) << "the call did not fail";
    EXPECT_EQ(GetLastError(), GetParam().errorCode);
}

// Used in two ways: as a list of pairs ended by 0 for the choose and create calls, and as a plain
// array of which wglGetPixelFormatAttribivARB is told to read one entry.
const int unknownAttribute[] = {0x7FFF, 1, 0};
// Needs no closing 0, because it is passed with a count of 1.
const int drawToWindow[] = {WGL_DRAW_TO_WINDOW_ARB};

// Each row should get one thing wrong and the rest right, so that only one code fits.
// SetPixelFormatTwice relies on the device context already having a format and asks for a
// different one: 2 if the present one is 1, otherwise 1.
INSTANTIATE_TEST_SUITE_P(
    Calls, LastError,
    ::testing::Values(
        FailingCall{"wglCreateContextWithoutADC", ERROR_INVALID_HANDLE,
                    [](LastError&) { return wglCreateContext(nullptr) == nullptr; }},
        FailingCall{"wglMakeCurrentADeletedContext", ERROR_INVALID_HANDLE,
                    [](LastError& test) {
                        // The handle was a real context a moment before, which is a different case
                        // from the made-up handles.
                        HGLRC deleted = wglCreateContext(test.dc());
                        wglDeleteContext(deleted);
                        return !wglMakeCurrent(test.dc(), deleted);
                    }},
        FailingCall{"wglDeleteContextNotAContext", ERROR_INVALID_HANDLE,
                    [](LastError&) { return !wglDeleteContext(bogusContext()); }},
        FailingCall{"wglShareListsWithItself", ERROR_INVALID_OPERATION,
                    [](LastError& test) { return !wglShareLists(test.current(), test.current()); }},
        FailingCall{"wglShareListsNotAContext", ERROR_INVALID_HANDLE,
                    [](LastError& test) { return !wglShareLists(test.current(), bogusContext()); }},
        FailingCall{"wglGetProcAddressAbsent", ERROR_PROC_NOT_FOUND,
                    [](LastError&) { return wglGetProcAddress("glProgramParameter4fNV") == nullptr; }},
        FailingCall{"wglGetExtensionsStringARBWithoutADC", ERROR_DC_NOT_FOUND,
                    [](LastError&) { return wglGetExtensionsStringARB(nullptr) == nullptr; }},
        FailingCall{"wglCreatePbufferARBNegativeSize", ERROR_INVALID_DATA,
                    [](LastError& test) {
                        // The format is a usable one, which leaves the width of -1 as the reason
                        // to fail.
                        return wglCreatePbufferARB(test.dc(), test.pbufferFormat(), -1, 8, nullptr) == nullptr;
                    }},
        FailingCall{"wglCreatePbufferARBNoFormat", ERROR_INVALID_PIXEL_FORMAT,
                    [](LastError& test) { return wglCreatePbufferARB(test.dc(), 0, 8, 8, nullptr) == nullptr; }},
        FailingCall{"wglCreatePbufferARBUnknownAttribute", ERROR_INVALID_DATA,
                    [](LastError& test) {
                        return wglCreatePbufferARB(test.dc(), test.pbufferFormat(), 8, 8, unknownAttribute) == nullptr;
                    }},
        FailingCall{"wglGetPbufferDCARBNotAPbuffer", ERROR_INVALID_HANDLE,
                    [](LastError&) { return wglGetPbufferDCARB(bogusPbuffer()) == nullptr; }},
        FailingCall{"wglReleasePbufferDCARBNotAPbuffer", ERROR_INVALID_HANDLE,
                    [](LastError& test) { return wglReleasePbufferDCARB(bogusPbuffer(), test.dc()) == 0; }},
        FailingCall{"wglDestroyPbufferARBNotAPbuffer", ERROR_INVALID_HANDLE,
                    [](LastError&) { return !wglDestroyPbufferARB(bogusPbuffer()); }},
        FailingCall{"wglQueryPbufferARBNotAPbuffer", ERROR_INVALID_HANDLE,
                    [](LastError&) {
                        int value = 0;
                        return !wglQueryPbufferARB(bogusPbuffer(), WGL_PBUFFER_WIDTH_ARB, &value);
                    }},
        FailingCall{"wglGetPixelFormatAttribivARBNoSuchFormat", ERROR_INVALID_PIXEL_FORMAT,
                    [](LastError& test) {
                        int value = 0;
                        // The attribute is a known one, so the refusal has to come from format
                        // 9999. The next row turns this round, with format 1 and an unknown
                        // attribute.
                        return !wglGetPixelFormatAttribivARB(test.dc(), 9999, 0, 1, drawToWindow, &value);
                    }},
        FailingCall{"wglGetPixelFormatAttribivARBUnknownAttribute", ERROR_INVALID_DATA,
                    [](LastError& test) {
                        int value = 0;
                        return !wglGetPixelFormatAttribivARB(test.dc(), 1, 0, 1, unknownAttribute, &value);
                    }},
        FailingCall{"wglChoosePixelFormatARBUnknownAttribute", ERROR_INVALID_DATA,
                    [](LastError& test) {
                        int format = 0;
                        UINT count = 0;
                        // Unlike a request that merely matches nothing, an unknown attribute must
                        // make the call itself return false.
                        return !wglChoosePixelFormatARB(test.dc(), unknownAttribute, nullptr, 1, &format, &count);
                    }},
        FailingCall{
            "SetPixelFormatTwice", ERROR_INVALID_PIXEL_FORMAT,
            [](LastError& test) { return !SetPixelFormat(test.dc(), test.dc()->pixelFormat == 1 ? 2 : 1, nullptr); }},
        FailingCall{"DescribePixelFormatNoSuchFormat", ERROR_INVALID_PARAMETER,
                    [](LastError& test) {
                        PIXELFORMATDESCRIPTOR descriptor{};
                        // Pixel formats are numbered from 1, so 0 names none. The size and the
                        // descriptor are valid, which leaves the number as the only fault.
                        return DescribePixelFormat(test.dc(), 0, sizeof descriptor, &descriptor) == 0;
                    }}),
    [](const ::testing::TestParamInfo<FailingCall>& info) { return std::string(info.param.name); });

}  // namespace
