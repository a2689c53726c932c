// Keys on layouts other than the US one: a key keeps the code of its
// position where its symbol has none, as on Windows.
#include "tests/support/gtest_xlib.h"

#include "tests/platform/x_input.h"

#include <X11/keysym.h>

#include <cstdlib>
#include <string>

namespace {

LRESULT CALLBACK quietProcedure(HWND, UINT, WPARAM, LPARAM) { return 0; }

bool setLayout(const std::string& layout) {
    const bool changed = std::system(("setxkbmap " + layout).c_str()) == 0;
    xinput::drainQueue();
    return changed;
}

struct PositionCase {
    const char* layout;
    KeySym usKeysym;  // names the key by what it types on a US layout
    WPARAM virtualKey;
};

class KeyPositions : public ::testing::TestWithParam<PositionCase> {
protected:
    void SetUp() override {
        if (std::system("command -v setxkbmap >/dev/null 2>&1") != 0) GTEST_SKIP() << "setxkbmap is not installed";
        ASSERT_TRUE(setLayout("us"));
        keycode = XKeysymToKeycode(xinput::display(), GetParam().usKeysym);
        ASSERT_NE(keycode, 0);
        ASSERT_TRUE(setLayout(GetParam().layout));
        ASSERT_NE(window.hwnd, nullptr);
        xinput::drainQueue();
    }
    void TearDown() override { setLayout("us"); }

    xinput::TestWindow window{quietProcedure};
    KeyCode keycode = 0;
};

TEST_P(KeyPositions, GiveTheCodeWindowsGives) {
    XTestFakeKeyEvent(xinput::display(), keycode, True, CurrentTime);
    XTestFakeKeyEvent(xinput::display(), keycode, False, CurrentTime);
    XSync(xinput::display(), False);
    const auto keys = xinput::only(xinput::takeUntil(WM_KEYUP), {WM_KEYDOWN, WM_KEYUP});
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].wParam, GetParam().virtualKey);
    EXPECT_EQ(keys[1].wParam, GetParam().virtualKey);
}

// Russian letters take their key's place; a Latin layout's letters and
// punctuation keep their own codes (AZERTY's A is A), and only a symbol
// without one (its & on the 1 key) falls back on the place.
INSTANTIATE_TEST_SUITE_P(Layouts, KeyPositions,
                         ::testing::Values(PositionCase{"ru", XK_p, 'P'}, PositionCase{"ru", XK_u, 'U'},
                                           PositionCase{"ru", XK_F1, VK_F1}, PositionCase{"ru", XK_Escape, VK_ESCAPE},
                                           PositionCase{"ru", XK_comma, VK_OEM_COMMA}, PositionCase{"ru", XK_1, '1'},
                                           PositionCase{"gr", XK_p, 'P'}, PositionCase{"fr", XK_q, 'A'},
                                           PositionCase{"fr", XK_1, '1'}, PositionCase{"fr", XK_semicolon, 'M'}),
                         [](const ::testing::TestParamInfo<PositionCase>& info) {
                             return std::string(info.param.layout) + "_" + XKeysymToString(info.param.usKeysym);
                         });

}  // namespace
