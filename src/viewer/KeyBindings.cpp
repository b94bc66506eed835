/*
 * Maps key codes to the viewer's commands and to scroll distances. The command table holds each
 * command's word, label, default key and kind; `FillKeyTables` copies the defaults into a
 * `KeyState`, and lookups then read the codes from that state. Code 0 stands for no key, so the
 * lookups by code turn it away before comparing.
 */
#include "viewer/KeyBindings.h"

namespace lv::keys {

namespace {
constexpr Binding Run = Binding::Command;
// A row's index is also its slot in `KeyState::CommandKeys`, so reordering rows would hand stored
// codes to other commands.
const BindableCommand Commands[CommandKeyCount] = {
    {"PrevDir", "前のﾃﾞｨﾚｸﾄﾘ", 65, Run}, {"Rev", "早戻し", 90, Run},     {"Revers", "逆送り", 88, Run},
    {"RevSlow", "逆ｽﾛｰ", 67, Run},        {"Prev", "前", 70, Run},         {"Stop", "停止", 86, Run},
    {"Next", "次", 71, Run},              {"Slow", "ｽﾛｰ", 66, Run},        {"Fwd", "送り", 78, Run},
    {"Cue", "早送り", 77, Run},           {"NextDir", "次のﾃﾞｨﾚｸﾄﾘ", 76, Run},
    {"PageUp", "ｽｸﾛｰﾙ up", 33, Binding::Scroll}, {"PageDown", "ｽｸﾛｰﾙ down", 34, Binding::Scroll},
    {"Mark", "選択", 32, Binding::Mark},
};
} // namespace

// `index` must lie between 0 and `CommandKeyCount` - 1.
const BindableCommand &command(int index) { return Commands[index]; }

int entryOf(QStringView word)
{
    for (int i = 0; i < CommandKeyCount; ++i)
        if (word == QLatin1String(Commands[i].word))
            return i;
    return -1;
}

// An unknown word gives 0, the same as a command without a key, so callers must not match a code
// of 0 against the result.
int keyOf(const KeyState &state, QStringView word)
{
    const int i = entryOf(word);
    return i < 0 ? 0 : state.CommandKeys[i];
}

const BindableCommand *commandOfKey(const KeyState &state, int code)
{
    if (code == 0)
        return nullptr;
    // Scroll and mark rows are skipped even when their key matches. If two commands share a code,
    // the one earlier in the table wins.
    for (int i = 0; i < CommandKeyCount; ++i)
        if (Commands[i].binding == Binding::Command && state.CommandKeys[i] == code)
            return &Commands[i];
    return nullptr;
}

const QVector<KeyNameEntry> &KeyNameTable()
{
    // Built on the first call and kept, so the returned reference stays valid for the rest of the
    // program.
    static const QVector<KeyNameEntry> table = [] {
        const struct { const char *name; int code; } raw[] = {
            {"[未定義]", 0},      {"[BS]", 8},          {"[HOME]", 36},       {"[END/HELP]", 35},   {"[SHIFT]", 16},
            {"[CONTROL]", 17},    {"[SPACE]", 32},      {"[INSERT]", 45},     {"[DELETE]", 46},     {"[PAGE DOWN]", 34},
            {"[PAGE UP]", 33},    {"[NUMPAD-0]", 96},   {"[NUMPAD-1]", 97},   {"[NUMPAD-2]", 98},   {"[NUMPAD-3]", 99},
            {"[NUMPAD-4]", 100},  {"[NUMPAD-5]", 101},  {"[NUMPAD-6]", 102},  {"[NUMPAD-7]", 103},  {"[NUMPAD-8]", 104},
            {"[NUMPAD-9]", 105},  {"[NUMPAD *]", 106},  {"[NUMPAD +]", 107},  {"[NUMPAD -]", 109},  {"[NUMPAD /]", 111},
            {"[NUMPAD =]", 146},  {":", 186},           {";", 187},           {",", 188},           {"-", 189},
            {".", 190},           {"/", 191},           {"@", 192},           {"[", 219},           {"\\", 220},
            {"]", 221},           {"^", 222},
        };
        QVector<KeyNameEntry> t;
        for (const auto &r : raw)
            t.append({QString::fromUtf8(r.name), r.code});
        return t;
    }();
    return table;
}

void FillKeyTables(KeyState &state)
{
    for (int i = 0; i < CommandKeyCount; ++i)
        state.CommandKeys[i] = Commands[i].defaultCode;
}

namespace {
constexpr int LeftCode = 37, UpCode = 38, RightCode = 39, DownCode = 40;
} // namespace

// The page commands follow the user's keys while the arrows are fixed. With small 20 and large
// 300, Up gives -20, Up with a modifier -300, and the PageUp key -300 with or without one. Page
// keys are tested first, so an arrow bound to one scrolls by the large step.
int verticalScroll(int code, bool shiftCtrlOrAlt, const KeyState &keys, int small, int large)
{
    if (code == 0)
        return 0;
    if (code == keyOf(keys, u"PageUp") || (code == UpCode && shiftCtrlOrAlt))
        return -large;
    if (code == keyOf(keys, u"PageDown") || (code == DownCode && shiftCtrlOrAlt))
        return large;
    if (code == UpCode)
        return -small;
    if (code == DownCode)
        return small;
    return 0;
}

// Left is negative and right positive; 0 tells the caller that the key doesn't scroll sideways.
int horizontalScroll(int code, bool shiftCtrlOrAlt, int small, int large)
{
    if (code == LeftCode)
        return shiftCtrlOrAlt ? -large : -small;
    if (code == RightCode)
        return shiftCtrlOrAlt ? large : small;
    return 0;
}

} // namespace lv::keys
