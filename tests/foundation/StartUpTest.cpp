// The start-up sequence: folders, the archive library probe, the state it sets.
#include "AppSandbox.h"
#include "TestEnv.h"

#include "forms/FrmPanel.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <algorithm>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

// The path is copied out of the inner block, because the folder can be checked for removal only
// once the sandbox and its App are gone.
TEST(StartUp, TempDirIsAPrivateFolderRemovedAtTheEnd)
{
    QString temp;
    {
        AppSandbox box;
        App &app = box.start();
        temp = app.core.TempDir;
        EXPECT_NE(temp, app.core.AppDir);
        const QFileInfo info(temp);
        EXPECT_TRUE(info.isDir());
        // The mask covers reading and writing by group and others; a single such bit makes the
        // result nonzero.
        EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther), 0);
    }
    EXPECT_FALSE(QFileInfo::exists(temp));
}

TEST(StartUp, StartValuesOfTheState)
{
    AppSandbox box;
    App &app = box.start({"a", "b"});
    // The arguments are joined with one space.
    EXPECT_EQ(app.core.CommandLine, "a b");
    EXPECT_FALSE(app.busy.ListBusy);
    EXPECT_TRUE(app.grid.GridDone);
    EXPECT_TRUE(app.view.PictPending);
    EXPECT_EQ(app.view.DispSize, 1);
    EXPECT_TRUE(app.panel().mnu("mnuMag100")->isChecked());
    EXPECT_EQ(app.list.selCount(), 0);
    EXPECT_EQ(app.sheetState.SheetDate.date(), QDate(100, 1, 1));
    EXPECT_GT(app.core.ScreenColors, 256);
    EXPECT_FALSE(app.panel().ToolbarCmd->isEnabled());
}

TEST(StartUp, ABrokenArchiveLibraryIsTakenAsMissing)
{
    AppSandbox box;
    // The file must be in place before start(), which is when the library is probed. Plain text
    // under the library's name makes loading fail although the file exists.
    QFile f(box.appDir() + "/unlha32.so");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a library");
    f.close();
    App &app = box.start({"/t"});
    EXPECT_FALSE(app.core.LhaReady);
    EXPECT_EQ(app.core.LhaVersion, 0);
    // Last index 5 means the six built-in rows, without one for lzh.
    EXPECT_EQ(app.types.TypeLast, 5);
    EXPECT_TRUE(box.dialogs().asked.isEmpty());
}

TEST(StartUp, TheBuiltArchiveLibraryAnswers)
{
    SandboxOptions o;
    o.withUnlha = true;
    AppSandbox box(std::move(o));
    App &app = box.start({"/t"});
    EXPECT_TRUE(app.core.LhaReady);
    EXPECT_GT(app.core.LhaVersion, 0);
    EXPECT_EQ(app.types.TypeLast, 6);
    EXPECT_EQ(app.types.TypeTable[6].Ext, "lzh");
    EXPECT_EQ(app.types.TypeTable[6].Kind, TypeKind::Lzh);
    EXPECT_EQ(app.types.LstSearchPat[6], "□ LHAファイル (*.lzh)");
    QFile log(box.appDir() + "/lvlog.txt");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The version is a whole number of hundredths: 267 would be logged as 2.67.
    EXPECT_TRUE(log.readAll().contains("Lha Version:" + QByteArray::number(app.core.LhaVersion / 100.0, 'f', 2) + "\r\n"));
}

TEST(StartUp, QtsOwnButtonsAndDialogsSpeakJapaneseWhateverTheLocale)
{
    const QLocale before;
    // An English default locale is set before the start, so Japanese texts cannot come from the
    // machine's own setting.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    {
        AppSandbox box;
        box.start();
        QMessageBox box4(QMessageBox::Question, QString(), QString(),
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Retry | QMessageBox::Cancel);
        for (const auto button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Retry, QMessageBox::Cancel}) {
            const QString text = box4.button(button)->text();
            // Kana and kanji lie above U+3000 and Latin letters below. One such character is
            // enough, since a label may also hold a Latin shortcut letter.
            EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x3000; }))
                << text.toStdString();
        }
        // translate() returns the source text when no translation is found, so a different result
        // proves that one is loaded.
        EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:");
    }
    // The program's end takes its translations along.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:");
    // The default locale is shared by the whole process, so later tests need the earlier one back.
    QLocale::setDefault(before);
}
