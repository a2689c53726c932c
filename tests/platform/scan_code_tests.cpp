// The scan codes of key messages come from the key's place on the keyboard,
// found by its XKB name, under any keycode set the server uses. The same
// table runs on a server with the evdev key codes (the `platform` group)
// and on one with the xfree86 ones (`platform_xfree86_keycodes`).
#include "tests/support/gtest_xlib.h"

#include "tests/platform/x_input.h"

#include <X11/keysym.h>

#include <cstdlib>
#include <string>

namespace {

LRESULT CALLBACK quietProcedure(HWND, UINT, WPARAM, LPARAM) { return 0; }

// The keycode set the server uses, told by the code of one key that the
// two sets place apart.
std::string keycodeSet() {
    switch (XKeysymToKeycode(xinput::display(), XK_Up)) {
    case 111:
        return "evdev";
    case 98:
        return "xfree86";
    default:
        return "another";
    }
}

TEST(KeycodeSet, IsTheOneThisRunAsksFor) {
    const char* asked = std::getenv("CALORITH_KEYCODES");
    EXPECT_EQ(keycodeSet(), asked ? asked : "evdev");
}

struct ScanCodeCase {
    KeySym keysym;
    int scanCode;  // with 0x100 for an extended key, as bits 16 to 24 of lParam hold it
};

class ScanCodes : public ::testing::TestWithParam<ScanCodeCase> {
protected:
    void SetUp() override {
        ASSERT_NE(window.hwnd, nullptr);
        xinput::drainQueue();
    }
    xinput::TestWindow window{quietProcedure};
};

TEST_P(ScanCodes, AreThoseOfTheKeysPlace) {
    ASSERT_NE(XKeysymToKeycode(xinput::display(), GetParam().keysym), 0);
    xinput::tap(GetParam().keysym);
    const auto keys = xinput::only(
        xinput::takeUntilMatch([](const MSG& msg) { return msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP; }),
        {WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP});
    ASSERT_EQ(keys.size(), 2u) << "the key's down and up messages";
    for (const MSG& each : keys) EXPECT_EQ((each.lParam >> 16) & 0x1FF, GetParam().scanCode) << keycodeSet();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ScanCodes,
    ::testing::Values(ScanCodeCase{XK_Escape, 0x01}, ScanCodeCase{XK_1, 0x02}, ScanCodeCase{XK_minus, 0x0C},
                      ScanCodeCase{XK_q, 0x10}, ScanCodeCase{XK_p, 0x19}, ScanCodeCase{XK_a, 0x1E},
                      ScanCodeCase{XK_apostrophe, 0x28}, ScanCodeCase{XK_z, 0x2C}, ScanCodeCase{XK_slash, 0x35},
                      ScanCodeCase{XK_space, 0x39}, ScanCodeCase{XK_F1, 0x3B}, ScanCodeCase{XK_F10, 0x44},
                      ScanCodeCase{XK_F11, 0x57}, ScanCodeCase{XK_F12, 0x58}, ScanCodeCase{XK_Return, 0x1C},
                      ScanCodeCase{XK_Control_L, 0x1D}, ScanCodeCase{XK_KP_Subtract, 0x4A},
                      ScanCodeCase{XK_KP_Enter, 0x11C}, ScanCodeCase{XK_Control_R, 0x11D},
                      ScanCodeCase{XK_KP_Divide, 0x135}, ScanCodeCase{XK_Print, 0x137}, ScanCodeCase{XK_Home, 0x147},
                      ScanCodeCase{XK_Up, 0x148}, ScanCodeCase{XK_Prior, 0x149}, ScanCodeCase{XK_Left, 0x14B},
                      ScanCodeCase{XK_Right, 0x14D}, ScanCodeCase{XK_End, 0x14F}, ScanCodeCase{XK_Down, 0x150},
                      ScanCodeCase{XK_Next, 0x151}, ScanCodeCase{XK_Insert, 0x152}, ScanCodeCase{XK_Delete, 0x153},
                      ScanCodeCase{XK_Super_L, 0x15B}, ScanCodeCase{XK_Super_R, 0x15C}, ScanCodeCase{XK_Menu, 0x15D}),
    [](const ::testing::TestParamInfo<ScanCodeCase>& info) { return std::string(XKeysymToString(info.param.keysym)); });

}  // namespace
