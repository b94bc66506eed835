/*
 * Turns a key press into one integer code through a cascade of stages. Letters, digits and
 * function keys are worked out by arithmetic; after them come the keypad table (only with the
 * keypad modifier), the table of keys that are the same on both layouts, and last the punctuation
 * table of the layout. The first stage that matches wins, so their order settles the keys that
 * stand in more than one table. The overload for events feeds this cascade with a layout that it
 * finds out once.
 */
#include "platform/KeyCodes.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLocale>

namespace lv::keycodes {

namespace {

// One row of a table. Several rows may share a code, as the plain and the shifted character of a
// key both lead to it, but a qtKey stands only once in each table, because lookUp stops at its
// first hit.
struct KeyCode {
    int qtKey;
    int code;
};

// Keys whose code does not depend on the layout.
constexpr KeyCode NamedKeys[] = {
    {Qt::Key_Backspace, 8},  {Qt::Key_Tab, 9},         {Qt::Key_Backtab, 9},      {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13},    {Qt::Key_Enter, 13},      {Qt::Key_Shift, 16},       {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},       {Qt::Key_Pause, 19},      {Qt::Key_CapsLock, 20},    {Qt::Key_Kana_Shift, 21},
    {Qt::Key_Henkan, 28},    {Qt::Key_Muhenkan, 29},   {Qt::Key_Escape, 27},      {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},    {Qt::Key_PageDown, 34},   {Qt::Key_End, 35},         {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},      {Qt::Key_Up, 38},         {Qt::Key_Right, 39},       {Qt::Key_Down, 40},
    {Qt::Key_Select, 41},    {Qt::Key_Print, 44},      {Qt::Key_Insert, 45},      {Qt::Key_Delete, 46},
    {Qt::Key_Help, 47},      {Qt::Key_Meta, 91},       {Qt::Key_Super_L, 91},     {Qt::Key_Super_R, 92},
    {Qt::Key_Menu, 93},      {Qt::Key_NumLock, 144},   {Qt::Key_ScrollLock, 145}, {Qt::Key_Zenkaku_Hankaku, 243},
    {Qt::Key_Hiragana_Katakana, 242},
};

// The numeric keypad's own keys (the digits come on top).
constexpr KeyCode KeypadKeys[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},  {Qt::Key_Comma, 108}, {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},   {Qt::Key_Slash, 111}, {Qt::Key_Equal, 146},
};

// The punctuation keys and the shifted digits: what each character's key is called.
constexpr KeyCode JapaneseKeys[] = {
    {Qt::Key_Colon, 186},      {Qt::Key_Asterisk, 186},   {Qt::Key_Semicolon, 187},  {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},      {Qt::Key_Less, 188},       {Qt::Key_Minus, 189},      {Qt::Key_Equal, 189},
    {Qt::Key_Period, 190},     {Qt::Key_Greater, 190},    {Qt::Key_Slash, 191},      {Qt::Key_Question, 191},
    {Qt::Key_At, 192},         {Qt::Key_QuoteLeft, 192},  {Qt::Key_BracketLeft, 219}, {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220},  {Qt::Key_yen, 220},        {Qt::Key_Bar, 220},        {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221}, {Qt::Key_AsciiCircum, 222}, {Qt::Key_AsciiTilde, 222}, {Qt::Key_Underscore, 226},
    {Qt::Key_Exclam, 49},      {Qt::Key_QuoteDbl, 50},    {Qt::Key_NumberSign, 51},  {Qt::Key_Dollar, 52},
    {Qt::Key_Percent, 53},     {Qt::Key_Ampersand, 54},   {Qt::Key_Apostrophe, 55},  {Qt::Key_ParenLeft, 56},
    {Qt::Key_ParenRight, 57},
};

// Many characters sit on other keys than in the Japanese table: '@' is on the 2 key here and gives
// 50, there it has its own key, 192; ')' gives 48 here and 57 there.
constexpr KeyCode UsKeys[] = {
    {Qt::Key_Semicolon, 186},  {Qt::Key_Colon, 186},      {Qt::Key_Equal, 187},      {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},      {Qt::Key_Less, 188},       {Qt::Key_Minus, 189},      {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},     {Qt::Key_Greater, 190},    {Qt::Key_Slash, 191},      {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192},  {Qt::Key_AsciiTilde, 192}, {Qt::Key_BracketLeft, 219}, {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220},  {Qt::Key_Bar, 220},        {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, 222}, {Qt::Key_QuoteDbl, 222},
    {Qt::Key_Exclam, 49},      {Qt::Key_At, 50},          {Qt::Key_NumberSign, 51},  {Qt::Key_Dollar, 52},
    {Qt::Key_Percent, 53},     {Qt::Key_AsciiCircum, 54}, {Qt::Key_Ampersand, 55},   {Qt::Key_Asterisk, 56},
    {Qt::Key_ParenLeft, 57},   {Qt::Key_ParenRight, 48},
};

// Scans the table from the front; the length comes from the array type, so one function serves all
// the tables. The result 0 means "not found", so no row may use 0 as its code.
template <size_t N>
int lookUp(const KeyCode (&table)[N], int qtKey)
{
    for (const KeyCode &k : table)
        if (k.qtKey == qtKey)
            return k.code;
    return 0;
}

// X11 key code of the Japanese layout's backslash key beside the right Shift (AB11).
constexpr quint32 RoKeyScanCode = 97;

} // namespace

// The input method's locale comes first, as it can differ from the system's, which is only the
// fallback. Any language but Japanese gives Us, so other national keyboards are looked up by the
// US positions.
KeyboardLayout currentLayout()
{
    const QInputMethod *im = QGuiApplication::inputMethod();
    const QLocale locale = im ? im->locale() : QLocale::system();
    return locale.language() == QLocale::Japanese ? KeyboardLayout::Japanese : KeyboardLayout::Us;
}

// Meta and the keypad flag are not in the mask, so a press with only those set counts as
// unmodified.
bool shiftCtrlOrAlt(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

// qtKey names the character that was produced, not the key: Shift+1 on a US keyboard arrives as
// Key_Exclam and gives 49 from the table, the same as a plain 1 (48 + 1).
int windowsKeyCode(int qtKey, Qt::KeyboardModifiers modifiers, KeyboardLayout layout, quint32 scanCode)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 65 + (qtKey - Qt::Key_A);
    const bool keypad = modifiers & Qt::KeypadModifier;
    // The 5 of the top row gives 48 + 5 = 53, the 5 of the keypad 96 + 5 = 101.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return (keypad ? 96 : 48) + (qtKey - Qt::Key_0);
    // F5 gives 112 + 4 = 116 and F24 gives 135; a key above F24 is in no table and ends as 0.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    // This has to come before the layout tables, which know the same characters under other codes:
    // '*' is 106 on the keypad, but 186 in the Japanese table and 56 in the US one. A keypad key
    // that is missing here, such as Enter, goes on to the named keys.
    if (keypad)
        if (const int code = lookUp(KeypadKeys, qtKey))
            return code;
    if (const int code = lookUp(NamedKeys, qtKey))
        return code;
    if (layout == KeyboardLayout::Japanese) {
        // Both backslash keys give the same character; only the key itself tells them apart.
        if (qtKey == Qt::Key_Backslash && scanCode == RoKeyScanCode)
            return 226;
        return lookUp(JapaneseKeys, qtKey);
    }
    return lookUp(UsKeys, qtKey);
}

int windowsKeyCode(const QKeyEvent &event)
{
    // Found at the first press and kept until the program ends, so a later change of the input
    // locale does not alter the codes.
    static const KeyboardLayout layout = currentLayout();
    return windowsKeyCode(event.key(), event.modifiers(), layout, event.nativeScanCode());
}

} // namespace lv::keycodes
