#pragma once
// The file type table: every extension the program can show and the decoder that serves it.
#include <QString>
#include <QStringList>
#include <array>

namespace lv {

enum class TypeKind : int { Builtin = 0, Gv = 1, Susie = 2, Lzh = 3 };
enum class Loader : int { Builtin = 0, Gv = 1, Susie = 2 };

struct TypeEntry {
    QString Ext;          // lower case, without the dot
    QString ExtProgram;   // external program for this extension
    TypeKind Kind = TypeKind::Builtin;
    int Selected = 0;     // -1 switched on, 0 off
};

inline constexpr int TypeRows = 61;      // rows 0 to 60
inline constexpr int TypeNoArchive = 100; // added to the row of an archive member

struct TypeTableState {
    std::array<TypeEntry, TypeRows> TypeTable;
    int TypeLast = -1;
    // The filter panel's items, parallel to the table: item i describes row i.
    QStringList LstSearchPat;
    bool GvReady = false;
};

} // namespace lv
