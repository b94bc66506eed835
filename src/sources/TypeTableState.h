#pragma once
// The file type table: every extension the program can show and the decoder that serves it.
#include <QString>
#include <QStringList>
#include <array>

namespace lv {

enum class TypeKind : int { Builtin = 0, Gv = 1, Susie = 2, Lzh = 3 };
enum class Loader : int { Builtin = 0, Gv = 1, Susie = 2 };
// What a row's files are where that changes how they are read: bitmaps and RLE bitmaps carry
// their colour depth in their header; the grid reads it for plain bitmaps only.
enum class RowFormat : int { Other = 0, Bitmap = 1, Rle = 2 };

struct TypeEntry {
    QString Ext;          // lower case, without the dot
    QString ExtProgram;   // external program for this extension
    TypeKind Kind = TypeKind::Builtin;
    int Selected = 0;     // -1 switched on, 0 off
    RowFormat Format = RowFormat::Other;
};

inline constexpr int TypeRows = 61;      // rows 0 to 60
inline constexpr int TypeNoArchive = 100; // added to the row of an archive member

struct TypeTableState {
    std::array<TypeEntry, TypeRows> TypeTable;
    int TypeLast = -1;
    // The filter panel's items, parallel to the table: item i describes row i.
    QStringList LstSearchPat;
    bool GvReady = false;

    // The format of the row a list entry's TypeNo names; an archive member's row (TypeNo from
    // TypeNoArchive on) is never read for its depth, so it counts as Other.
    RowFormat formatOf(int typeNo) const
    {
        return typeNo >= 0 && typeNo < TypeRows ? TypeTable[typeNo].Format : RowFormat::Other;
    }
    // True for the rows whose files' colour depth is read from their bitmap header.
    bool depthInHeader(int typeNo) const
    {
        const RowFormat f = formatOf(typeNo);
        return f == RowFormat::Bitmap || f == RowFormat::Rle;
    }
};

} // namespace lv
