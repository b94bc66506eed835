#pragma once
// A started application whose list holds pictures in named folders; the files need not exist
// (a missing one is shown as a line of text, which is all the player needs).
#include "AlbumsTestKit.h"

#include "core/App.h"
#include "forms/ButtonBar.h"
#include "forms/FrmPanel.h"
#include "forms/TabPanel.h"
#include "viewer/Player.h"

#include <QAction>
#include <QTimer>

namespace lv::test {

class PlayerKit
{
public:
    explicit PlayerKit(QMap<QString, QString> settings = {}) : kit(std::move(settings)) { kit.start(); }

    App &app() { return kit.app(); }
    ScriptedDialogs &dialogs() { return kit.dialogs(); }

    // One picture per entry, in the folder of that name below the drive; "a", "a", "b" makes
    // two pictures in a/ and one in b/.
    void setList(const QStringList &folders)
    {
        ListState &l = app().list;
        l.PictList = QVector<PictEntry>(folders.size() + 1);
        for (int i = 0; i < folders.size(); ++i) {
            l.PictList[i].Folder = kit.path(folders[i] + u'/');
            l.PictList[i].FileName = QStringLiteral("p%1.bmp").arg(i);
            l.PictList[i].TypeNo = 0;
        }
        l.PictCount = int(folders.size());
        l.DirCount = 0;
        l.ViewKind = int(ViewKindCode::Album);
        l.SelList = QVector<int>(l.PictCount + 2, 0);
        l.CurPict = -1;
    }
    void onPictureTab() { app().panel().SSTabPanel->setTab(1); }
    void setRepeat(bool on) { app().playerState.Repeat = on; }

    // CurPict after each of `n` ticks.
    QList<int> ticks(int n)
    {
        QList<int> shown;
        for (int i = 0; i < n; ++i) {
            app().player().Tick();
            shown.append(app().list.CurPict);
        }
        return shown;
    }

    ButtonBar &playerBar() { return *app().panel().ToolbarCmd; }
    bool timerOn() { return app().player().timerRunning(); }

    Kit kit;
};

} // namespace lv::test
