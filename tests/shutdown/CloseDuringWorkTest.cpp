// A close that comes while a copy runs or the full-screen view is open: the copy stops after its
// file, its form goes and the end follows; the program's objects go without one of them reaching
// another that has already gone (run under the sanitizers, such a reach is reported).
#include "FileOpsKit.h"

#include "albums/CatalogueState.h"
#include "core/PanelDispatch.h"
#include "fileops/FileCopier.h"
#include "forms/FrmDub.h"
#include "forms/FrmPanel.h"
#include "viewer/FullScreen.h"
#include "viewer/PictureDisplay.h"
#include "viewer/Player.h"

#include <QListWidget>
#include <QTimer>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

// The copy form runs modal, as in the program; a form still open after `limitMs` is ended by
// force, and the test says so.
struct ModalCopy {
    explicit ModalCopy(FileOpsKit &k, int limitMs = 4000)
    {
        k.dialogs().onModal = [this, limitMs](QDialog &form) {
            QTimer limit;
            limit.setSingleShot(true);
            QObject::connect(&limit, &QTimer::timeout, &form, [this, &form] {
                forced = true;
                form.done(QDialog::Rejected);
            });
            limit.start(limitMs);
            form.exec();
        };
    }
    bool forced = false;
};

QString temporaryAlbum(App &app)
{
    const QString path = app.core.TempDir + QStringLiteral("/NEW.tmp");
    writeBytes(path, "x");
    app.cat.LstTitleList.append({path, CodeTempAlbum});
    return path;
}

} // namespace

TEST(CloseDuringWork, ACloseDuringACopyStopsItAfterItsFileAndTheEndFollows)
{
    auto k = std::make_unique<FileOpsKit>();
    App &app = k->app();
    const QString album = temporaryAlbum(app);
    QStringList names;
    for (int i = 0; i < 4; ++i) {
        names << QStringLiteral("p%1.bmp").arg(i);
        k->picture(names.last(), QByteArray(300 * 1024, char('a' + i)));
    }
    k->list(names, {0, 1, 2, 3});
    ModalCopy modal(*k);
    bool closed = false;
    k->fs().afterPiece = [&](const QString &) {
        if (!std::exchange(closed, true))
            app.panel().close();   // the close box, clicked while the first file is copied
    };
    k->dialogs().fileAnswers.enqueue(k->dest());
    app.copier().CopyMarkedFiles();

    ASSERT_TRUE(closed);
    EXPECT_FALSE(modal.forced) << "the copy's form stayed open after the close";
    EXPECT_EQ(namesIn(k->dest()), QStringList({"p0.bmp"}));
    const FrmDub *form = app.panel().findChild<FrmDub *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isHidden());
    // The end comes at the tick after the form went.
    EXPECT_TRUE(exists(album));
    app.dispatch().timerTick();
    EXPECT_FALSE(exists(album));
    k.reset();
}

// The close box of the main window while the full-screen view shows: the view and the window
// go with the program, the display drawing into neither once they are gone.
TEST(CloseDuringWork, TheEndWithTheFullScreenViewOpen)
{
    auto k = std::make_unique<FileOpsKit>();
    App &app = k->app();
    QImage p(64, 48, QImage::Format_RGB32);
    p.fill(Qt::red);
    ASSERT_TRUE(p.save(k->pics() + QStringLiteral("p.bmp")));
    k->list({"p.bmp"}, {0});
    const QString album = temporaryAlbum(app);
    app.fullScreen().OpenFullScreen();
    ASSERT_TRUE(app.fullScreen().isOpen());
    app.panel().close();
    EXPECT_FALSE(exists(album));
    k.reset();
}

// A full-screen view that goes while the program still runs (as the program's own goes at the
// end, before the main window): the display draws into the main window again, never into the
// view that has gone.
TEST(CloseDuringWork, TheDisplayLetsGoOfAFullScreenViewThatWent)
{
    FileOpsKit k;
    App &app = k.app();
    QImage p(64, 48, QImage::Format_RGB32);
    p.fill(Qt::red);
    ASSERT_TRUE(p.save(k.pics() + QStringLiteral("p.bmp")));
    k.list({"p.bmp"}, {0});
    {
        FullScreen view(app);
        view.OpenFullScreen();
        ASSERT_TRUE(view.isOpen());
    }
    app.display().PDisplay(k.pics() + QStringLiteral("p.bmp"));
    EXPECT_FALSE(app.buffer.ImgBak.isNull());
}
