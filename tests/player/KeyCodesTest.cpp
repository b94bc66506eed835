// Key presses become the Windows key codes that the settings store: every named key of the
// binding table, letters, digits and the punctuation keys of both layouts, and the keypad.
#include "platform/KeyCodes.h"
#include "viewer/KeyBindings.h"

#include <gtest/gtest.h>

using namespace lv;

namespace {

constexpr auto Jp = KeyboardLayout::Japanese;
constexpr auto Us = KeyboardLayout::Us;
constexpr Qt::KeyboardModifiers Pad = Qt::KeypadModifier;
constexpr Qt::KeyboardModifiers None = Qt::NoModifier;

struct Press {
    const char *name;    // the row of the binding table that the press names; "" for none
    int code;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    KeyboardLayout layout;
    quint32 scanCode;
};

const Press Presses[] = {
    {"[未定義]", 0, Qt::Key_unknown, None, Jp, 0},
    {"[BS]", 8, Qt::Key_Backspace, None, Jp, 0},
    {"[HOME]", 36, Qt::Key_Home, None, Jp, 0},
    // The keypad without NumLock gives the keys printed below its digits.
    {"[HOME]", 36, Qt::Key_Home, Pad, Us, 0},
    {"[END/HELP]", 35, Qt::Key_End, None, Us, 0},
    {"[SHIFT]", 16, Qt::Key_Shift, Qt::ShiftModifier, Jp, 0},
    {"[CONTROL]", 17, Qt::Key_Control, Qt::ControlModifier, Jp, 0},
    {"[SPACE]", 32, Qt::Key_Space, None, Us, 0},
    {"[INSERT]", 45, Qt::Key_Insert, None, Jp, 0},
    {"[DELETE]", 46, Qt::Key_Delete, None, Jp, 0},
    {"[PAGE DOWN]", 34, Qt::Key_PageDown, None, Jp, 0},
    {"[PAGE UP]", 33, Qt::Key_PageUp, None, Jp, 0},
    {"[NUMPAD-0]", 96, Qt::Key_0, Pad, Jp, 0},
    {"[NUMPAD-1]", 97, Qt::Key_1, Pad, Us, 0},
    {"[NUMPAD-2]", 98, Qt::Key_2, Pad, Jp, 0},
    {"[NUMPAD-3]", 99, Qt::Key_3, Pad, Jp, 0},
    {"[NUMPAD-4]", 100, Qt::Key_4, Pad, Jp, 0},
    {"[NUMPAD-5]", 101, Qt::Key_5, Pad, Jp, 0},
    {"[NUMPAD-6]", 102, Qt::Key_6, Pad, Jp, 0},
    {"[NUMPAD-7]", 103, Qt::Key_7, Pad, Jp, 0},
    {"[NUMPAD-8]", 104, Qt::Key_8, Pad, Jp, 0},
    {"[NUMPAD-9]", 105, Qt::Key_9, Pad, Jp, 0},
    {"[NUMPAD *]", 106, Qt::Key_Asterisk, Pad, Jp, 0},
    {"[NUMPAD +]", 107, Qt::Key_Plus, Pad, Us, 0},
    {"[NUMPAD -]", 109, Qt::Key_Minus, Pad, Jp, 0},
    {"[NUMPAD /]", 111, Qt::Key_Slash, Pad, Jp, 0},
    {"[NUMPAD =]", 146, Qt::Key_Equal, Pad, Jp, 0},
    // The punctuation keys are named after the Japanese keyboard, shifted or not.
    {":", 186, Qt::Key_Colon, None, Jp, 0},
    {":", 186, Qt::Key_Asterisk, Qt::ShiftModifier, Jp, 0},
    {";", 187, Qt::Key_Semicolon, None, Jp, 0},
    {";", 187, Qt::Key_Plus, Qt::ShiftModifier, Jp, 0},
    {",", 188, Qt::Key_Comma, None, Jp, 0},
    {"-", 189, Qt::Key_Minus, None, Jp, 0},
    {"-", 189, Qt::Key_Equal, Qt::ShiftModifier, Jp, 0},
    {".", 190, Qt::Key_Period, None, Jp, 0},
    {"/", 191, Qt::Key_Slash, None, Jp, 0},
    {"@", 192, Qt::Key_At, None, Jp, 0},
    {"[", 219, Qt::Key_BracketLeft, None, Jp, 0},
    {"\\", 220, Qt::Key_Backslash, None, Jp, 132},
    {"\\", 220, Qt::Key_yen, None, Jp, 0},
    {"]", 221, Qt::Key_BracketRight, None, Jp, 0},
    {"^", 222, Qt::Key_AsciiCircum, None, Jp, 0},
    {"^", 222, Qt::Key_AsciiTilde, Qt::ShiftModifier, Jp, 0},
    // The same keys where the US layout puts them: a key's code follows its place.
    {":", 186, Qt::Key_Semicolon, None, Us, 0},
    {":", 186, Qt::Key_Colon, Qt::ShiftModifier, Us, 0},
    {";", 187, Qt::Key_Equal, None, Us, 0},
    {",", 188, Qt::Key_Less, Qt::ShiftModifier, Us, 0},
    {"-", 189, Qt::Key_Underscore, Qt::ShiftModifier, Us, 0},
    {".", 190, Qt::Key_Period, None, Us, 0},
    {"/", 191, Qt::Key_Question, Qt::ShiftModifier, Us, 0},
    {"@", 192, Qt::Key_QuoteLeft, None, Us, 0},
    {"[", 219, Qt::Key_BracketLeft, None, Us, 0},
    {"\\", 220, Qt::Key_Backslash, None, Us, 0},
    {"]", 221, Qt::Key_BraceRight, Qt::ShiftModifier, Us, 0},
    {"^", 222, Qt::Key_Apostrophe, None, Us, 0},
    // Letters and digits are their characters, also shifted; they have no row.
    {"", 78, Qt::Key_N, None, Jp, 0},
    {"", 78, Qt::Key_N, Qt::ShiftModifier, Us, 0},
    {"", 53, Qt::Key_5, None, Jp, 0},
    {"", 50, Qt::Key_QuoteDbl, Qt::ShiftModifier, Jp, 0},
    {"", 50, Qt::Key_At, Qt::ShiftModifier, Us, 0},
    {"", 55, Qt::Key_Apostrophe, Qt::ShiftModifier, Jp, 0},
    {"", 48, Qt::Key_ParenRight, Qt::ShiftModifier, Us, 0},
    // The second backslash key of the Japanese layout, beside the right Shift.
    {"", 226, Qt::Key_Backslash, None, Jp, 97},
    {"", 226, Qt::Key_Underscore, Qt::ShiftModifier, Jp, 97},
    {"", 37, Qt::Key_Left, None, Jp, 0},
    {"", 40, Qt::Key_Down, Qt::ShiftModifier, Jp, 0},
    {"", 112, Qt::Key_F1, None, Jp, 0},
    {"", 27, Qt::Key_Escape, None, Jp, 0},
};

std::string describe(const Press &p)
{
    return std::string(p.layout == Jp ? "Japanese" : "US") + " key " + std::to_string(p.qtKey) + " for \"" + p.name + "\"";
}

} // namespace

TEST(KeyCodes, EachPressGivesTheCodeOfItsKey)
{
    for (const Press &p : Presses)
        EXPECT_EQ(keycodes::windowsKeyCode(p.qtKey, p.modifiers, p.layout, p.scanCode), p.code) << describe(p);
}

TEST(KeyCodes, EveryRowOfTheNameTableHasAKeyOnBothLayouts)
{
    for (const KeyNameEntry &row : keys::KeyNameTable()) {
        const QByteArray name = row.name.toUtf8();
        bool japanese = false;
        bool us = false;
        for (const Press &p : Presses) {
            if (name != p.name)
                continue;
            EXPECT_EQ(p.code, row.code) << describe(p);
            (p.layout == Jp ? japanese : us) = true;
        }
        // The named keys that are no punctuation are the same on both; one press shows it.
        const bool punctuation = row.code >= 186;
        EXPECT_TRUE(japanese || (!punctuation && us)) << name.constData();
        if (punctuation)
            EXPECT_TRUE(us) << name.constData();
    }
}

TEST(KeyCodes, ShiftCtrlAndAltCountAsHeldButTheKeypadDoesNot)
{
    EXPECT_FALSE(keycodes::shiftCtrlOrAlt(Qt::NoModifier));
    EXPECT_FALSE(keycodes::shiftCtrlOrAlt(Qt::KeypadModifier));
    EXPECT_TRUE(keycodes::shiftCtrlOrAlt(Qt::ShiftModifier));
    EXPECT_TRUE(keycodes::shiftCtrlOrAlt(Qt::ControlModifier | Qt::KeypadModifier));
    EXPECT_TRUE(keycodes::shiftCtrlOrAlt(Qt::AltModifier));
}

// Every stored key Key0 to Key13 is found by its entry's word, and a key press finds the first
// command entry holding it, never a scroll or the mark entry.
TEST(KeyBindings, EntriesAreFoundByTheirWords)
{
    const char *words[CommandKeyCount] = {"PrevDir", "Rev", "Revers", "RevSlow", "Prev", "Stop", "Next",
                                          "Slow", "Fwd", "Cue", "NextDir", "PageUp", "PageDown", "Mark"};
    KeyState state;
    for (int k = 0; k < CommandKeyCount; ++k)
        state.CommandKeys[k] = 200 + k;
    for (int k = 0; k < CommandKeyCount; ++k) {
        SCOPED_TRACE(words[k]);
        EXPECT_EQ(keys::entryOf(QString::fromLatin1(words[k])), k);
        EXPECT_EQ(keys::keyOf(state, QString::fromLatin1(words[k])), 200 + k);
        const BindableCommand *found = keys::commandOfKey(state, 200 + k);
        EXPECT_EQ(found ? QString::fromLatin1(found->word) : QString(), k < 11 ? QString::fromLatin1(words[k]) : QString());
    }
    EXPECT_EQ(keys::entryOf(u"FullScreen"), -1);
    EXPECT_EQ(keys::keyOf(state, u"FullScreen"), 0);
    // A key held by two commands runs the first; no code matches an unbound entry.
    state.CommandKeys[keys::entryOf(u"Cue")] = state.CommandKeys[keys::entryOf(u"Rev")];
    EXPECT_STREQ(keys::commandOfKey(state, 201)->word, "Rev");
    state.CommandKeys[0] = 0;
    EXPECT_EQ(keys::commandOfKey(state, 0), nullptr);
}
