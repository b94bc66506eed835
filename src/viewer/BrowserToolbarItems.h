#pragma once
// The browser toolbar's items, each declared once by word with its position on the bar (from 1),
// so that the views show and enable them by name. The spacer under the place list and the
// separators are items too: the views show and hide them with the buttons beside them.
#include <iterator>
#include <string_view>

namespace lv::browserbar {

struct Item {
    std::string_view word;   // the button's key; the spacer and separators are named here only
    int position;
};

inline constexpr Item Items[] = {
    {"Spacer", 1},      {"upFolder", 2},  {"BarAfterUp", 3}, {"Prop", 4},           {"FullScreen", 5},
    {"pict", 6},        {"BarAfterPict", 7}, {"GetDir", 8},  {"BarAfterGetDir", 9}, {"LeftTurn", 10},
    {"RightTurn", 11},  {"Copy", 12},     {"Paset", 13},     {"Delete", 14},        {"Insert", 15},
    {"Front", 16},      {"Next", 17},     {"selected", 18},  {"UnderDir", 19},      {"BarAfterSearch", 20},
    {"get", 21},        {"find", 22},     {"dub", 23},
};

inline constexpr int Count = int(std::size(Items));

// The position of an item; a word the bar lacks does not compile.
consteval int at(std::string_view word)
{
    for (const Item &item : Items)
        if (item.word == word)
            return item.position;
    throw "no such item on the browser toolbar";
}

} // namespace lv::browserbar
