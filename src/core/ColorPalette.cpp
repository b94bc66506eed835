/*
 * Looks up one of sixteen fixed colours, or its Japanese name, by position in a single table, so
 * that a colour and its name share one index.
 */
#include "core/ColorPalette.h"

namespace lv {

namespace {
struct Entry {
    int r, g, b;
    const char *name;
};
const Entry Palette[PaletteSize] = {
    {0, 0, 0, "黒"},           {0, 0, 128, "青"},           {0, 128, 0, "緑"},           {0, 128, 128, "シアン"},
    {128, 0, 0, "赤"},         {128, 0, 128, "マゼンダ"},   {128, 128, 0, "黄"},         {192, 192, 192, "白"},
    {128, 128, 128, "灰色"},   {0, 0, 255, "明るい青"},     {0, 255, 0, "明るい緑"},     {0, 255, 255, "明るいシアン"},
    {255, 0, 0, "明るい赤"},   {255, 0, 255, "明るいマゼンダ"}, {255, 255, 0, "明るい黄"}, {255, 255, 255, "明るい白"},
};
} // namespace

QColor paletteColor(int index)
{
    if (index < 0 || index >= PaletteSize)
        return QColor(0, 0, 0);
    return QColor(Palette[index].r, Palette[index].g, Palette[index].b);
}

QString paletteName(int index)
{
    // Outside 0..15 the name is a null string, while paletteColor falls back to black there.
    return index < 0 || index >= PaletteSize ? QString() : QString::fromUtf8(Palette[index].name);
}

} // namespace lv
