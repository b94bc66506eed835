#pragma once
// The album catalogue and the place list.
#include <QString>
#include <QVector>

namespace lv {

// A list or combo row: a text and an item code.
struct CodedRow {
    QString text;
    int code = 0;

    friend bool operator==(const CodedRow &, const CodedRow &) = default;
};

enum CatalogueCode : int { CodeSavedAlbum = 10, CodeTempAlbum = 11 };
enum PlaceCode : int { PlaceComputer = 0, PlaceDrive = 1, PlaceFolder = 2, PlaceAlbum = 3 };

struct CatalogueState {
    QVector<CodedRow> LstTitleList;  // drives, then albums
    int TitleIndex = -1;             // the current album's row
    int DriveCount = 0;
    QVector<CodedRow> PlaceRows;     // the place list's rows (text, PlaceCode); the combo shows them
    QVector<QString> LstListFile;    // the paths behind the place list's rows
    int PlaceIndex = -1;             // the row chosen in the place list; -1 none
    int DriveIndex = 0;
    QVector<CodedRow> ShelfRows;     // the rows the shelf was last drawn from
};

} // namespace lv
