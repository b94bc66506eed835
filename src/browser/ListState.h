#pragma once
// The current list: the folders, albums and pictures that the browser shows as cells, the
// current picture of the viewer and player, and the selection (which is also the set of marks).
#include <QString>
#include <QStringView>
#include <QVector>

namespace lv {

struct PictEntry {
    QString Folder;     // ends with '/'
    QString FileName;   // for an archive member: archive name, '|' and member name
    QString SizeText;   // "W x H", "" until known
    int ColorBits = 0;
    int TypeNo = 0;     // row of the type table; + 100 for an archive member
    int Shown = 0;      // -1 once the cell shows the picture itself
    int Cached = 0;     // -1 while the thumbnail lies in the sheet
    qint32 ThumbTop = 0;
    qint32 ThumbLeft = 0;
    int ThumbWidth = 0;
    int ThumbHeight = 0;
    int ThumbSheet = 0; // 0: the thumbnail lies in the first sheet, k >= 2 in continuation k

    QString path() const { return Folder + FileName; }
    // Whether `folder` + `name` is this entry's path, without joining either: an album line can
    // be megabytes long.
    bool hasPath(QStringView folder, QStringView name) const
    {
        if (folder.size() + name.size() != Folder.size() + FileName.size())
            return false;
        // The stretch where the shorter folder piece ends lies in the other's folder piece.
        if (folder.size() > Folder.size())
            return folder.startsWith(Folder) && folder.sliced(Folder.size()) == QStringView(FileName).first(folder.size() - Folder.size()) &&
                   QStringView(FileName).sliced(folder.size() - Folder.size()) == name;
        return QStringView(Folder).startsWith(folder) && QStringView(Folder).sliced(folder.size()) == name.first(Folder.size() - folder.size()) &&
               name.sliced(Folder.size() - folder.size()) == FileName;
    }
    bool hasPath(QStringView p) const { return hasPath(QStringView(), p); }
    // The text under the entry's cell: a member of an archive goes by its own name, so that the
    // members of one archive can be told apart; the place and the status line keep the archive.
    QString caption() const
    {
        const qsizetype bar = FileName.indexOf(u'|');
        return bar < 0 ? FileName : FileName.sliced(bar + 1);
    }
};

struct DirEntry {
    QString Folder;
    QString FileName;
    int DirKind = 0;    // -1 album file, 0 folder
};

enum class ViewKindCode : int { Shelf = 0, Folder = 1, Album = 2 };

inline constexpr int DirGrowth = 50;
inline constexpr int PictGrowth = 100;

struct ListState {
    QVector<PictEntry> PictList = QVector<PictEntry>(PictGrowth + 1);
    int PictCount = 0;
    int CurPict = -1;
    QVector<DirEntry> DirList = QVector<DirEntry>(DirGrowth + 1);
    int DirCount = 0;
    int ViewKind = 0;
    // Element 0 is the count n, elements 1..n the selected cells in selection order; n is the anchor.
    QVector<int> SelList = QVector<int>(1, 0);
    QVector<int> PrevSelList = QVector<int>(1, 0);
    QString CurFolder;
    // The entries copied for pasting (their number is PlayerState::CopyCount); they outlive
    // every change of view.
    QVector<PictEntry> CopyBuffer;

    int cellCount() const { return DirCount + PictCount; }
    int selCount() const { return SelList.isEmpty() ? 0 : SelList[0]; }
    bool isMarked(int cell) const
    {
        for (int k = 1; k <= selCount() && k < SelList.size(); ++k)
            if (SelList[k] == cell)
                return true;
        return false;
    }
};

} // namespace lv
