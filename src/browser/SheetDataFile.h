#pragma once
// The cache's data file (.lvd): comma-separated records, one per line ending in CR LF, texts
// between double quotes, numbers bare. The first line holds the sheet's row state, every
// further line one thumbnail, keyed by file name (folder caches) or list index (album caches).
#include <QByteArray>
#include <QString>
#include <QVector>

namespace lv::sheetdata {

enum class Key { Name, Index };

struct RowState {
    int top = 0;
    int nextX = 0;
    int rowHeight = 0;
};

struct Line {
    QString name;    // folder caches
    int index = 0;   // album caches
    QString sizeText;
    int top = 0;
    int left = 0;
    int width = 0;
    int height = 0;
};

struct Contents {
    bool hasRowState = false;
    RowState rows;
    QVector<Line> lines;    // the lines read before the end or the first fault
    bool complete = false;  // false: reading failed before the end
};

// A data file larger than this is not read: no honest sheet comes near it.
inline constexpr qint64 MaxDataFileBytes = 16 * 1024 * 1024;

// Reads a data file. Every number must fit 16 bits; a short or malformed line, or a row
// state that no sheet can have, ends the reading there.
Contents parse(const QByteArray &data, Key key);
QByteArray write(const RowState &rows, const QVector<Line> &lines, Key key);

} // namespace lv::sheetdata
