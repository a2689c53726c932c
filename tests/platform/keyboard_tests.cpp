/*
 * Checks how X key events turn into Windows key messages. The first tests call the keysym mapping
 * directly; the others share the window that KeyMessages makes, send keys to it, and pull messages
 * until a chosen closing message arrives. What was pulled is then filtered and compared by
 * message, wParam and lParam bits. The closing message matters: one that also occurs earlier in
 * the sequence ends the wait too soon and leaves the rest in the queue.
 */
#include "tests/support/gtest_xlib.h"

#include "platform/linux/windowing/keyboard.h"
#include "tests/platform/x_input.h"

#include <X11/keysym.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// File-wide because a window procedure is a plain function with no object to store into;
// KeyMessages::SetUp empties it before each test.
std::vector<MSG> dispatched;

LRESULT CALLBACK recordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    dispatched.push_back(MSG{window, message, wParam, lParam, 0, {0, 0}});
    return 0;
}

struct KeyCase {
    KeySym keysym;
    // 0 means that the keysym has no Windows code.
    int virtualKey;
};

class VirtualKeyMapping : public ::testing::TestWithParam<KeyCase> {};

TEST_P(VirtualKeyMapping, GivesTheWindowsCode) {
    EXPECT_EQ(keyboard::virtualKeyFor(GetParam().keysym), GetParam().virtualKey);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, VirtualKeyMapping,
    ::testing::Values(KeyCase{XK_Escape, 0x1B}, KeyCase{XK_F1, 0x70}, KeyCase{XK_F10, 0x79}, KeyCase{XK_F12, 0x7B},
                      KeyCase{XK_a, 'A'}, KeyCase{XK_A, 'A'}, KeyCase{XK_p, 'P'}, KeyCase{XK_u, 'U'},
                      KeyCase{XK_z, 'Z'}, KeyCase{XK_0, '0'}, KeyCase{XK_9, '9'}, KeyCase{XK_space, 0x20},
                      KeyCase{XK_Return, 0x0D}, KeyCase{XK_KP_Enter, 0x0D}, KeyCase{XK_BackSpace, 0x08},
                      KeyCase{XK_Tab, 0x09}, KeyCase{XK_Left, 0x25}, KeyCase{XK_Up, 0x26}, KeyCase{XK_Right, 0x27},
                      KeyCase{XK_Down, 0x28}, KeyCase{XK_Shift_L, 0x10}, KeyCase{XK_Shift_R, 0x10},
                      KeyCase{XK_Control_L, 0x11}, KeyCase{XK_Control_R, 0x11}, KeyCase{XK_Alt_L, 0x12},
                      KeyCase{XK_Delete, 0x2E}, KeyCase{XK_Home, 0x24}, KeyCase{XK_Next, 0x22}, KeyCase{XK_KP_0, 0x60},
                      KeyCase{XK_KP_9, 0x69}, KeyCase{XK_KP_Add, 0x6B}, KeyCase{XK_comma, 0xBC},
                      KeyCase{XK_minus, 0xBD}, KeyCase{XK_slash, 0xBF},
                      // Keys Windows has no code for are never delivered with one outside 0..255.
                      KeyCase{XK_exclam, 0}, KeyCase{XK_adiaeresis, 0}, KeyCase{0x1008FF13, 0},
                      KeyCase{XK_VoidSymbol, 0}));

// The plain mapping gives 0x10 for both Shift keys, so the side has to come from this second
// function. A key without sides keeps its ordinary code, as 'A' shows.
TEST(VirtualKeyMapping, SidedCodesTellLeftFromRight) {
    EXPECT_EQ(keyboard::sidedVirtualKeyFor(XK_Shift_L), VK_LSHIFT);
    EXPECT_EQ(keyboard::sidedVirtualKeyFor(XK_Shift_R), VK_RSHIFT);
    EXPECT_EQ(keyboard::sidedVirtualKeyFor(XK_Control_R), VK_RCONTROL);
    EXPECT_EQ(keyboard::sidedVirtualKeyFor(XK_Alt_L), VK_LMENU);
    EXPECT_EQ(keyboard::sidedVirtualKeyFor(XK_a), 'A');
}

class KeyMessages : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // window.hwnd unchecked.
        ASSERT_NE(window.hwnd, nullptr);
        dispatched.clear();
    }
    xinput::TestWindow window{recordingProcedure};
};

// Flag bits of a key message's lParam: bit 30 says the key was already down, bit 31 that it is
// being released, bit 29 that Alt was held.
const LPARAM previousStateBit = LPARAM(1) << 30;
const LPARAM transitionBit = LPARAM(1) << 31;
const LPARAM altContextBit = LPARAM(1) << 29;

struct TypedKey {
    KeySym keysym;
    WPARAM virtualKey;
};

class KeyPressAndRelease : public KeyMessages, public ::testing::WithParamInterface<TypedKey> {};

TEST_P(KeyPressAndRelease, GiveKeyDownThenKeyUpWithTheCode) {
    xinput::tap(GetParam().keysym);
    // The filter drops whatever else the window received, so that the size and the indexes below
    // count key messages alone.
    const auto keys = xinput::only(xinput::takeUntil(WM_KEYUP), {WM_KEYDOWN, WM_KEYUP});
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].message, UINT(WM_KEYDOWN));
    EXPECT_EQ(keys[1].message, UINT(WM_KEYUP));
    for (const MSG& each : keys) {
        EXPECT_EQ(each.hwnd, window.hwnd);
        EXPECT_EQ(each.wParam, GetParam().virtualKey);
        EXPECT_EQ(each.lParam & 0xFFFF, 1) << "repeat count";
    }
    // A first press finds the key up and moves it down, so both bits are clear. A release finds it
    // down and lets it go, so both are set.
    EXPECT_EQ(keys[0].lParam & (previousStateBit | transitionBit), 0);
    EXPECT_EQ(keys[1].lParam & (previousStateBit | transitionBit), previousStateBit | transitionBit);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyPressAndRelease,
                         ::testing::Values(TypedKey{XK_Escape, VK_ESCAPE}, TypedKey{XK_F1, VK_F1}, TypedKey{XK_p, 'P'},
                                           TypedKey{XK_u, 'U'}, TypedKey{XK_5, '5'}, TypedKey{XK_space, VK_SPACE},
                                           TypedKey{XK_Left, VK_LEFT}, TypedKey{XK_Return, VK_RETURN},
                                           TypedKey{XK_Shift_L, VK_SHIFT}, TypedKey{XK_Control_R, VK_CONTROL}));

TEST_F(KeyMessages, CarryTheScanCodeAndTheExtendedFlag) {
    xinput::tap(XK_Escape);
    const auto escape = xinput::only(xinput::takeUntil(WM_KEYUP), {WM_KEYDOWN});
    ASSERT_EQ(escape.size(), 1u);
    // The shift and mask keep nine bits: the scan code in the low eight and the extended flag
    // above them. Escape gives 0x01 with no flag, while Up below gives 0x100 + 0x48 = 0x148.
    EXPECT_EQ((escape[0].lParam >> 16) & 0x1FF, 0x01);
    xinput::tap(XK_Up);
    const auto up = xinput::only(xinput::takeUntil(WM_KEYUP), {WM_KEYDOWN});
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ((up[0].lParam >> 16) & 0x1FF, 0x148) << "extended, scan code 0x48";
}

TEST_F(KeyMessages, ShiftDoesNotChangeTheCode) {
    xinput::key(XK_Shift_L, true);
    xinput::tap(XK_a);
    xinput::key(XK_Shift_L, false);
    // The wait ends at the first key-up, which is A's, so the list is Shift down, A down, A up.
    // Shift's own release is still to come.
    const auto keys = xinput::only(xinput::takeUntil(WM_KEYUP), {WM_KEYDOWN, WM_KEYUP});
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[1].wParam, WPARAM('A'));
    EXPECT_EQ(keys[2].wParam, WPARAM('A'));
    // Takes Shift's release as well, so that the test does not end with it waiting in the queue.
    xinput::takeUntil(WM_KEYUP);
}

TEST_F(KeyMessages, KeysWithAltAndF10AreSystemKeys) {
    xinput::key(XK_Alt_L, true);
    xinput::tap(XK_p);
    xinput::key(XK_Alt_L, false);
    xinput::tap(XK_F10);
    // Waiting for just any WM_SYSKEYUP would stop at P's release, so the predicate names F10.
    const auto all = xinput::only(
        xinput::takeUntilMatch([](const MSG& msg) { return msg.message == WM_SYSKEYUP && msg.wParam == VK_F10; }),
        {WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP});
    // Alt down, P down, P up, Alt up, F10 down, F10 up.
    std::vector<std::pair<UINT, WPARAM>> expected = {{WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, 'P'},
                                                     {WM_SYSKEYUP, 'P'},       {WM_SYSKEYUP, VK_MENU},
                                                     {WM_SYSKEYDOWN, VK_F10},  {WM_SYSKEYUP, VK_F10}};
    ASSERT_EQ(all.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(all[i].message, expected[i].first) << i;
        EXPECT_EQ(all[i].wParam, expected[i].second) << i;
    }
    // The context bit separates the two reasons for a system message: P is one because Alt is
    // held, F10 is one by itself, with Alt already up.
    EXPECT_NE(all[1].lParam & altContextBit, 0);
    EXPECT_EQ(all[4].lParam & altContextBit, 0);
}

TEST_F(KeyMessages, TranslateMessageTypesTheCharacterNext) {
    xinput::tap(XK_a);
    xinput::key(XK_Shift_L, true);
    xinput::tap(XK_a);
    xinput::key(XK_Shift_L, false);
    xinput::tap(XK_Delete);
    std::vector<std::pair<UINT, WPARAM>> typed;
    // The predicate sees each message as it is taken, records it and then translates it. The
    // WM_CHAR this produces comes through a later call, and has to arrive before the next key-down
    // for the order to match. Ending on Delete's key-up leaves room for a wrong character from
    // Delete to show.
    xinput::takeUntilMatch([&typed](const MSG& msg) {
        if (msg.message == WM_KEYDOWN || msg.message == WM_CHAR) typed.emplace_back(msg.message, msg.wParam);
        TranslateMessage(&msg);
        return msg.message == WM_KEYUP && msg.wParam == VK_DELETE;
    });
    // Each character straight after its key; none for Shift or Delete.
    const std::vector<std::pair<UINT, WPARAM>> expected = {{WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}, {WM_KEYDOWN, VK_SHIFT},
                                                           {WM_KEYDOWN, 'A'}, {WM_CHAR, 'A'}, {WM_KEYDOWN, VK_DELETE}};
    EXPECT_EQ(typed, expected);
}

// Presses of one key within one millisecond share their time, key code and
// lParam; each key-down still types its own character, whether or not the
// program translated the presses before it. The presses are sent as events
// with one timestamp, a Shift press or release between them.
struct SameMillisecondPress {
    bool shifted;
    bool translated;
};

struct SameMillisecondPresses {
    const char* name;
    std::vector<SameMillisecondPress> presses;
    std::string typed;  // the characters of the translated presses, in order
};

// GoogleTest finds this by its name and argument type and uses it to print the row in messages,
// instead of dumping the struct's bytes.
void PrintTo(const SameMillisecondPresses& row, std::ostream* out) { *out << row.name; }

// In UntranslatedPlainThenShifted the first press is never translated and the second is typed with
// Shift, so the result is "A". Picking the character by key code and time alone could confuse the
// two presses and give "a".
const SameMillisecondPresses sameMillisecondPresses[] = {
    {"WithoutShift", {{false, true}, {false, true}}, "aa"},
    {"WithShift", {{true, true}, {true, true}}, "AA"},
    {"PlainThenShifted", {{false, true}, {true, true}}, "aA"},
    {"ShiftedThenPlain", {{true, true}, {false, true}}, "Aa"},
    {"UntranslatedPlainThenShifted", {{false, false}, {true, true}}, "A"},
    {"UntranslatedShiftedThenPlain", {{true, false}, {false, true}}, "a"},
    {"UntranslatedThenPlainThenShifted", {{true, false}, {false, true}, {true, true}}, "aA"},
    {"UntranslatedThenShiftedThenPlain", {{false, false}, {true, true}, {false, true}}, "Aa"},
};

// Builds the event by hand because XSendEvent passes on the time and modifier state given here,
// whereas for faked input the server fills them in.
void sendKey(HWND window, KeySym keysym, bool press, unsigned state, Time time) {
    XEvent event{};
    event.xkey.type = press ? KeyPress : KeyRelease;
    event.xkey.display = xinput::display();
    event.xkey.window = window->xWindow;
    event.xkey.root = DefaultRootWindow(xinput::display());
    event.xkey.time = time;
    event.xkey.state = state;
    event.xkey.keycode = XKeysymToKeycode(xinput::display(), keysym);
    event.xkey.same_screen = True;
    XSendEvent(xinput::display(), window->xWindow, False, press ? KeyPressMask : KeyReleaseMask, &event);
}

class PressesWithinOneMillisecond : public KeyMessages, public ::testing::WithParamInterface<SameMillisecondPresses> {};

TEST_P(PressesWithinOneMillisecond, EachKeyDownTypesItsOwnCharacter) {
    const Time time = 4000 + 10 * Time(&GetParam() - sameMillisecondPresses);
    for (const SameMillisecondPress& press : GetParam().presses) {
        // An X event's state holds the modifiers from just before it. A Shift press therefore
        // carries 0 and a Shift release carries ShiftMask, while the A events after it carry the
        // new state. ShiftedThenPlain sends Shift down (0), A (ShiftMask), Shift up (ShiftMask), A
        // (0), and expects "Aa".
        sendKey(window.hwnd, XK_Shift_L, press.shifted, press.shifted ? 0 : ShiftMask, time);
        const unsigned state = press.shifted ? ShiftMask : 0;
        sendKey(window.hwnd, XK_a, true, state, time);
        sendKey(window.hwnd, XK_a, false, state, time);
    }
    // An end mark: it is sent after all the presses, so when its key-down is taken, their
    // key-downs and characters should have been taken too.
    sendKey(window.hwnd, XK_Delete, true, 0, time);
    XSync(xinput::display(), False);

    std::size_t keyDowns = 0;
    std::string typed;
    xinput::takeUntilMatch([&](const MSG& msg) {
        if (msg.message == WM_CHAR) typed += char(msg.wParam);
        // The && order makes keyDowns advance for A's key-downs only, not for Shift's or Delete's,
        // which keeps it in step with the row's presses. A key-down beyond the last press makes
        // at() throw.
        if (msg.message == WM_KEYDOWN && msg.wParam == 'A' && GetParam().presses.at(keyDowns++).translated)
            TranslateMessage(&msg);
        return msg.message == WM_KEYDOWN && msg.wParam == VK_DELETE;
    });
    // Catches presses that were merged or lost, which the typed text cannot show when the press
    // was one left untranslated.
    EXPECT_EQ(keyDowns, GetParam().presses.size());
    EXPECT_EQ(typed, GetParam().typed);
}

INSTANTIATE_TEST_SUITE_P(Rows, PressesWithinOneMillisecond, ::testing::ValuesIn(sameMillisecondPresses),
                         [](const ::testing::TestParamInfo<SameMillisecondPresses>& info) {
                             return std::string(info.param.name);
                         });

// Held keys repeat as key-down messages without key-ups, whether or not the
// server can report auto-repeat that way itself.
class AutoRepeat : public KeyMessages, public ::testing::WithParamInterface<bool> {};

// With detectable auto-repeat the server sends a held key as presses alone; without it, each
// repeat comes as a release and a press. The messages must look the same in both cases.
TEST_P(AutoRepeat, RepeatsKeyDownWithoutKeyUp) {
    const bool serverDetects = GetParam();
    Bool supported = False;
    XkbSetDetectableAutoRepeat(xinput::display(), serverDetects ? True : False, &supported);
    xinput::FastAutoRepeat fast;
    xinput::key(XK_F1, true);
    xinput::pause(400);
    xinput::key(XK_F1, false);
    // This stops at the first key-up. If a repeat's release got through as a message, the list
    // would end there, after two entries, and fail the size check below.
    const auto keys = xinput::only(xinput::takeUntil(WM_KEYUP), {WM_KEYDOWN, WM_KEYUP});
    // The setting belongs to the connection and outlasts the test. It is turned on again before
    // the checks because a failing ASSERT_GE returns at once.
    XkbSetDetectableAutoRepeat(xinput::display(), True, &supported);

    ASSERT_GE(keys.size(), 4u) << "a first press, at least two repeats and the release";
    EXPECT_EQ(keys.back().message, UINT(WM_KEYUP));
    EXPECT_EQ(keys.front().lParam & previousStateBit, 0);
    // Runs up to but not including the last entry, which is the release. Every repeat after the
    // first press must say that the key was already down.
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        EXPECT_EQ(keys[i].message, UINT(WM_KEYDOWN)) << i;
        EXPECT_EQ(keys[i].wParam, WPARAM(VK_F1));
        if (i > 0) {
            EXPECT_NE(keys[i].lParam & previousStateBit, 0) << "repeat " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ServerSupport, AutoRepeat, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Detectable" : "ReleasePressPairs";
                         });

}  // namespace
