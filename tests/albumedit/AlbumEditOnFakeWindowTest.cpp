// The album edits' decisions over the fake main window, no widget made: a saved album edited in
// its view is forked once into a temporary album holding the new order, its own file untouched,
// and the commands follow the selection the edits leave.
#include "AppSandbox.h"
#include "TestFiles.h"

#include "albums/AlbumCatalogue.h"
#include "albums/AlbumEditor.h"
#include "browser/Selection.h"
#include "core/ProgramState.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

class AlbumEditOnFakeWindow : public ::testing::Test
{
protected:
    AlbumEditOnFakeWindow() : box(overFakeWindow()), app(box.start())
    {
        app.cfg.AutoBrowser = 0;
        app.cfg.AlbumFolder = box.scratch();
        pics = box.scratch() + QStringLiteral("/pics/");
        QDir().mkpath(pics);
        QByteArray lines;
        for (const char *name : {"a.bmp", "b.bmp", "c.bmp", "d.bmp"}) {
            QImage picture(20, 20, QImage::Format_RGB888);
            picture.fill(Qt::red);
            picture.save(pics + QLatin1String(name), "BMP");
            lines += (pics + QLatin1String(name)).toUtf8() + "\r\n";
        }
        trip = box.scratch() + QStringLiteral("/TRIP.lvl");
        writeBytes(trip, lines);
        box.dialogs().fileAnswers.enqueue(trip);
        app.catalogue().mnuOpen();
    }
    QStringList names() const
    {
        QStringList out;
        for (int j = 0; j < app.list.PictCount; ++j)
            out << app.list.PictList[j].FileName;
        return out;
    }
    void select(int cell)
    {
        app.selection().SelectCell(cell, ShiftNone);
        app.selection().ShowSelection();
    }
    bool menuOn(const char *name) { return box.fakeWindow().commands().menuEnabled(QLatin1String(name)); }

    AppSandbox box;
    App &app;
    QString pics, trip;
};

} // namespace

TEST_F(AlbumEditOnFakeWindow, ASavedAlbumIsForkedOnceAndTheCommandsFollowTheSelection)
{
    ASSERT_EQ(app.list.ViewKind, int(ViewKindCode::Album));
    ASSERT_EQ(names(), (QStringList{"a.bmp", "b.bmp", "c.bmp", "d.bmp"}));
    const QByteArray saved = readBytes(trip);
    EXPECT_FALSE(menuOn("mnuDel"));

    select(1);
    EXPECT_TRUE(menuOn("mnuDel") && menuOn("mnuBack") && menuOn("mnuFwd"));
    app.albumEditor().MoveEntryToEnd();
    EXPECT_EQ(names(), (QStringList{"a.bmp", "c.bmp", "b.bmp", "d.bmp"}));
    select(0);
    app.albumEditor().RemoveEntries();
    EXPECT_EQ(names(), (QStringList{"c.bmp", "b.bmp", "d.bmp"}));

    // The saved album keeps its bytes; the edits live in its one fork, the album shown now.
    EXPECT_EQ(readBytes(trip), saved);
    const QString fork = app.core.TempDir + QStringLiteral("/TRIP(1).tmp");
    ASSERT_TRUE(QFileInfo::exists(fork));
    EXPECT_EQ(readBytes(fork), (pics + "c.bmp\r\n" + pics + "b.bmp\r\n" + pics + "d.bmp\r\n").toUtf8());
    EXPECT_FALSE(QFileInfo::exists(app.core.TempDir + QStringLiteral("/TRIP(2).tmp")));
    // The entry in the removed one's place is marked: the edit commands stay; the progress bar gone.
    ASSERT_EQ(app.list.selCount(), 1);
    EXPECT_EQ(app.list.SelList[1], 0);
    EXPECT_TRUE(menuOn("mnuDel") && menuOn("mnuBack"));
    EXPECT_FALSE(box.fakeWindow().status().progressBarShown());
    EXPECT_FALSE(box.fakeWindow().grid().repainted.isEmpty());
}
