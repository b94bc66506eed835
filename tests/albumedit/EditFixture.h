#pragma once
// A browser over real picture files for the album edits: folders of small one-colour bitmaps,
// an album folder, selections made as clicks make them, and the colour each grid cell shows.
#include "BrowserFixture.h"

#include "albums/AlbumCatalogue.h"
#include "albums/AlbumEditor.h"
#include "browser/FolderLister.h"
#include "browser/Navigator.h"
#include "browser/Selection.h"
#include "browser/ThumbnailGrid.h"
#include "browser/ThumbnailSheet.h"

#include <QComboBox>
#include <QFileInfo>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace lv::test {

class EditFixture : public BrowserFixture
{
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        // The automatic slide show of a new album is on by default; these tests stay in the browser.
        app->cfg.AutoBrowser = 0;
    }

    // One 40 x 40 bitmap per colour, named a.bmp, b.bmp, ... in `name`; returns the folder.
    QString pictureFolder(const QList<QColor> &colours, const QString &name = QStringLiteral("pics"))
    {
        const QString f = folder(name);
        for (int i = 0; i < colours.size(); ++i)
            writeBitmap(f + QChar(u'a' + i) + QStringLiteral(".bmp"), 40, 40, colours[i]);
        return f;
    }

    void openFolder(const QString &path)
    {
        app->list.ViewKind = int(ViewKindCode::Folder);
        app->lister().GetDirList(path);
        app->thumbnails().DrawBrowser();
    }

    // Opens an album file as the menu "開く" does.
    void openAlbum(const QString &path)
    {
        box->dialogs().fileAnswers.enqueue(path);
        app->catalogue().mnuOpen();
    }

    // A click on the first cell, Ctrl+clicks on the others.
    void select(std::initializer_list<int> cells)
    {
        bool first = true;
        for (int c : cells) {
            app->selection().SelectCell(c, first ? ShiftNone : CtrlKey);
            first = false;
        }
        app->selection().ShowSelection();
    }

    QStringList names() const
    {
        QStringList out;
        for (int j = 0; j < app->list.PictCount; ++j)
            out << app->list.PictList[j].FileName;
        return out;
    }

    // The colour in the middle of a cell's picture (cells of 100 in 4 columns).
    QColor cellColour(int cell)
    {
        const int x = (cell % app->grid.GridCols) * 100, y = (cell / app->grid.GridCols) * 100;
        return surface().pixelColor(x + 47, y + 40);
    }

    QStringList placeTexts() const
    {
        QStringList out;
        for (int i = 0; i < app->navigator().placeCount(); ++i)
            out << app->navigator().placeText(i);
        return out;
    }

    QString currentAlbum() const
    {
        const CatalogueState &c = app->cat;
        return c.TitleIndex >= 0 && c.TitleIndex < c.LstTitleList.size() ? c.LstTitleList[c.TitleIndex].text : QString();
    }

    AlbumEditor &editor() { return app->albumEditor(); }

    static QByteArray bytesOf(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void writeText(const QString &path, const QByteArray &text)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
};

} // namespace lv::test
