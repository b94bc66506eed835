// Copying the files of the selected pictures: the lines of the progress form, archives copied
// whole or member by member, the overwrite question, stopping, the error outcomes and closing
// lines, and copies that never leave a half-written file.
#include "FileOpsKit.h"

#include "fileops/FileCopier.h"
#include "forms/FrmDub.h"
#include "forms/FrmPanel.h"

#include <QDateTime>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <utime.h>

using namespace lv;
using namespace lv::test;

namespace {

// Closing line of a run in which no file failed. A name clash that keeps the old file is not a
// failure: the runs that answer No to the overwrite question still end with this line.
const QString AllDone = QStringLiteral("全てのﾌｧｲﾙがｺﾋﾟｰが終わりました");
const QString Stopped = QStringLiteral("ｺﾋﾟｰを中止しました");
// Takes the place of the target path in a picture's line when the file already at the destination
// is kept.
const QString SameName = QStringLiteral("同名ﾌｧｲﾙです");
const QString Arrow = QStringLiteral(" → ");
// Asked once per run, however many members are selected. Yes extracts the selected members, No
// copies the archive itself.
const QString ExtractQuestion = QStringLiteral("LZHﾌｧｲﾙの中のﾋﾟｸﾁｬｰﾌｧｲﾙを解凍してｺﾋﾟｰしますか？");
const QString OverwriteQuestion = QStringLiteral("ｺﾋﾟｰ先に同じﾌｧｲﾙ名があります\n重ね書きしますか？");

// Reads the list from top to bottom, so the pictures come in the order they are copied and the
// closing line, when there is one, is last.
QStringList linesOf(const FrmDub &f)
{
    QStringList lines;
    for (int i = 0; i < f.LstCopyFile->count(); ++i)
        lines.append(f.LstCopyFile->item(i)->text());
    return lines;
}

// The progress form of the last copy, a child of the main window; null before the first.
FrmDub *copyForm(App &app) { return app.panel().findChild<FrmDub *>(QString(), Qt::FindDirectChildrenOnly); }

// A kit with shorthands for a whole run of the copy command. CopyMarkedFiles returns only when the
// run is over, so the answers and hooks a test needs must be in place before copy() is called.
struct Copying : FileOpsKit {
    using FileOpsKit::FileOpsKit;
    // Runs the command with `folder` chosen as the destination; returns the form's lines.
    QStringList copy(const QString &folder)
    {
        // The folder dialog takes its answer from this queue. Other questions draw on
        // dialogs().answers, which the test fills itself.
        dialogs().fileAnswers.enqueue(folder);
        app().copier().CopyMarkedFiles();
        // Without a form the result is an empty list, so lines.value(0) gives an empty string and
        // the check fails instead of a null pointer being followed.
        return copyForm(app()) ? linesOf(*copyForm(app())) : QStringList();
    }
    QStringList copy() { return copy(dest()); }
    // Needs an existing form: valid after a copy or inside a hook that runs during one. A test
    // that expects no form has to use copyForm() and compare with null.
    FrmDub &form() { return *copyForm(app()); }
};

// Giving each source its own letter lets a later read of the destination show which file the bytes
// came from.
QByteArray bytesOf(char c, int n = 100) { return QByteArray(n, c); }

} // namespace

// The second argument of list() holds the selected indexes in order. With {2, 0} the copy takes
// c.bmp first, then a.bmp, and b.bmp must show up neither in the lines nor in the folder.
TEST(CopyMarkedFiles, FilesAreCopiedUnderTheirNamesIntoTheChosenFolder)
{
    Copying k;
    k.picture("a.bmp", bytesOf('a'));
    k.picture("b.bmp", bytesOf('b'));
    k.picture("c.bmp", bytesOf('c'));
    k.list({"a.bmp", "b.bmp", "c.bmp"}, {2, 0});
    const QStringList lines = k.copy(k.dest().chopped(1));   // the dialog gives the folder without '/'

    EXPECT_EQ(lines, QStringList({"c.bmp" + Arrow + k.dest() + "c.bmp", "a.bmp" + Arrow + k.dest() + "a.bmp", AllDone}));
    EXPECT_EQ(readBytes(k.dest() + "c.bmp"), bytesOf('c'));
    EXPECT_EQ(readBytes(k.dest() + "a.bmp"), bytesOf('a'));
    EXPECT_EQ(namesIn(k.dest()), QStringList({"a.bmp", "c.bmp"}));
    // The folder was handed over without its closing slash, but it is remembered with one, the
    // same form the lines use to join folder and name.
    EXPECT_EQ(k.app().fileops.CopyDestFolder, k.dest());
    ASSERT_EQ(k.dialogs().fileRequests.size(), 1);
    EXPECT_EQ(k.dialogs().fileRequests[0].title, QStringLiteral("コピー先のフォルダー選択"));
    EXPECT_TRUE(k.dialogs().asked.isEmpty());
    // Line data are the pictures' list indexes; the bar is full; only closing is left to do.
    EXPECT_EQ(k.form().LstCopyFile->item(0)->data(Qt::UserRole).toInt(), 2);
    // The bar runs over the selected pictures, so its maximum is 2 although the list holds 3.
    EXPECT_EQ(k.form().PBarCount->maximum(), 2);
    EXPECT_EQ(k.form().PBarCount->value(), 2);
    EXPECT_TRUE(k.form().cmdClose->isEnabled());
    EXPECT_FALSE(k.form().cmdStop->isEnabled());
}

// Both runs share one kit because the last destination lives in the program's state, in
// CopyDestFolder. The first run sets it and the second dialog must open there.
TEST(CopyMarkedFiles, TheSecondCopyStartsInTheLastDestinationAndCancelCopiesNothing)
{
    Copying k;
    k.picture("a.bmp", bytesOf('a'));
    k.list({"a.bmp"}, {0});
    k.copy();
    EXPECT_FALSE(k.dialogs().fileRequests[0].startFolder.isEmpty());
    EXPECT_NE(k.dialogs().fileRequests[0].startFolder, k.app().core.AppDir + u'/');
    // The first copy's result has to go, otherwise the check after the cancelled run would find
    // this file and could not tell whether anything was copied.
    QFile::remove(k.dest() + "a.bmp");

    k.dialogs().fileAnswers.enqueue(QString());   // cancelled
    k.app().copier().CopyMarkedFiles();
    ASSERT_EQ(k.dialogs().fileRequests.size(), 2);
    EXPECT_EQ(k.dialogs().fileRequests[1].startFolder, k.dest());
    EXPECT_FALSE(exists(k.dest() + "a.bmp"));
    // Cancelling must not clear or change the remembered folder either.
    EXPECT_EQ(k.app().fileops.CopyDestFolder, k.dest());
}

// The first copy of a run starts in the user's pictures folder, else at home, never in the
// program's folder (where a file dialog without a folder would open).
TEST(CopyMarkedFiles, TheFirstCopyStartsInThePicturesFolderElseAtHome)
{
    // Stands in for the user's home, so the outcome does not depend on the folders and settings of
    // the machine running the test.
    QTemporaryDir home;
    const QString pictures = home.path() + QStringLiteral("/写真");
    const QString configured = home.path() + QStringLiteral("/Bilder");
    QDir().mkpath(pictures);
    QDir().mkpath(configured);
    QDir().mkpath(home.path() + QStringLiteral("/config"));
    writeBytes(home.path() + QStringLiteral("/config/user-dirs.dirs"), "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    // The cases fix the order of precedence. In the first one the variable names 写真 while
    // user-dirs.dirs names Bilder, and the expected start is 写真, so the variable wins. In the
    // third the variable names a folder that was never made, so the start falls through to home.
    const struct {
        const char *what;
        QString picturesDir;   // $XDG_PICTURES_DIR, "" unset
        bool userDirs;         // user-dirs.dirs names Bilder
        QString start;
    } cases[] = {
        {"the variable", pictures, true, pictures + u'/'},
        {"user-dirs.dirs", QString(), true, configured + u'/'},
        {"a variable naming no folder", home.path() + QStringLiteral("/gone"), false, home.path() + u'/'},
        {"neither", QString(), false, home.path() + u'/'},
    };
    // The environment belongs to the whole process and outlives this test, so the three values are
    // kept here and put back after the loop.
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME"), oldPictures = qgetenv("XDG_PICTURES_DIR");
    qputenv("HOME", QFile::encodeName(home.path()));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The folder "none" is never created, so a case without user-dirs.dirs finds no such file
        // there.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + (c.userDirs ? QStringLiteral("/config") : QStringLiteral("/none"))));
        if (c.picturesDir.isEmpty())
            qunsetenv("XDG_PICTURES_DIR");
        else
            qputenv("XDG_PICTURES_DIR", QFile::encodeName(c.picturesDir));
        // Built inside the loop, after the variables are set. A kit shared by the cases would
        // remember a destination from an earlier run, and this is about the first copy of a run.
        Copying k;
        k.picture("a.bmp", bytesOf('a'));
        k.list({"a.bmp"}, {0});
        // Cancelling is enough here: the start folder is already recorded in the request, and
        // nothing needs to be copied.
        k.dialogs().fileAnswers.enqueue(QString());
        k.app().copier().CopyMarkedFiles();
        ASSERT_EQ(k.dialogs().fileRequests.size(), 1);
        EXPECT_EQ(k.dialogs().fileRequests[0].startFolder, c.start);
    }
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
    // An empty saved value is treated as a variable that was not set, so it is removed instead of
    // being left behind as an empty one.
    if (oldPictures.isEmpty())
        qunsetenv("XDG_PICTURES_DIR");
    else
        qputenv("XDG_PICTURES_DIR", oldPictures);
}

// With nothing selected the command ends before the folder dialog and before a form is made, which
// is why this calls CopyMarkedFiles directly and not the copy() helper, whose queued answer would
// stay unused.
TEST(CopyMarkedFiles, NoPictureSelectedAsksNothing)
{
    Copying k;
    k.picture("a.bmp", bytesOf('a'));
    k.list({"a.bmp"}, {});
    k.app().copier().CopyMarkedFiles();
    EXPECT_TRUE(k.dialogs().fileRequests.isEmpty());
    EXPECT_EQ(copyForm(k.app()), nullptr);
}

// The " >L" belongs to the list entry, not to the file name. It must be cut off before the source
// is opened and must not appear in the progress line or in the target's name.
TEST(CopyMarkedFiles, ARotationMarkIsNoPartOfTheCopy)
{
    Copying k;
    k.picture("turned.bmp", bytesOf('t'));
    k.list({"turned.bmp >L"}, {0});
    const QStringList lines = k.copy();
    EXPECT_EQ(lines.value(0), "turned.bmp" + Arrow + k.dest() + "turned.bmp");
    EXPECT_EQ(namesIn(k.dest()), QStringList({"turned.bmp"}));
}

// Three selected members fold into a single line because No makes their common archive the thing
// to copy. The rotation mark on the second entry must not keep it from being recognised as the
// same archive.
TEST(CopyMarkedFiles, ThreeMembersOfOneArchiveWithoutExtractionCopyTheArchiveOnce)
{
    Copying k(true);
    k.archive();
    k.list({"three.lzh|red.bmp", "three.lzh|blue.bmp >R", "three.lzh|green.bmp"}, {0, 1, 2});
    k.dialogs().answers.enqueue(MsgAnswer::No);
    const QStringList lines = k.copy();

    ASSERT_EQ(k.dialogs().texts(), QStringList({ExtractQuestion}));
    EXPECT_EQ(k.dialogs().asked[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(k.dialogs().asked[0].icon, MsgIcon::Question);
    EXPECT_EQ(lines, QStringList({"three.lzh" + Arrow + k.dest() + "three.lzh", AllDone}));
    // Counts the file copies started, so a repeated copy over the same target would be noticed
    // even though the folder would look the same.
    EXPECT_EQ(k.fs().copies, 1);
    EXPECT_EQ(readBytes(k.dest() + "three.lzh"), readBytes(k.pics() + "three.lzh"));
}

// Yes turns each member into a file of its own. The lines keep the archive name in front of the
// bar on the left, while the target on the right is the bare member name.
TEST(CopyMarkedFiles, ThreeMembersWithExtractionGiveThreeLinesAndThreeFiles)
{
    Copying k(true);
    ASSERT_TRUE(k.app().core.LhaReady);
    k.archive();
    k.list({"three.lzh|red.bmp", "three.lzh|blue.bmp >R", "three.lzh|green.bmp"}, {0, 1, 2});
    k.dialogs().answers.enqueue(MsgAnswer::Yes);
    const QStringList lines = k.copy();

    EXPECT_EQ(lines, QStringList({"three.lzh|red.bmp" + Arrow + k.dest() + "red.bmp",
                                  "three.lzh|blue.bmp" + Arrow + k.dest() + "blue.bmp",
                                  "three.lzh|green.bmp" + Arrow + k.dest() + "green.bmp", AllDone}));
    const QString originals = testenv::fixture(QStringLiteral("lzh/src/"));
    EXPECT_EQ(readBytes(k.dest() + "red.bmp"), readBytes(originals + "red.bmp"));
    EXPECT_EQ(readBytes(k.dest() + "blue.bmp"), readBytes(originals + "blue.bmp"));
    // The member green.bmp is expected to hold the same bytes as red.bmp, so it is compared with
    // that original.
    EXPECT_EQ(readBytes(k.dest() + "green.bmp"), readBytes(originals + "red.bmp"));
    // Each keeps the time the archive holds (the members were made on 2001-02-03), not the
    // moment of the copy.
    for (const char *name : {"red.bmp", "blue.bmp", "green.bmp"}) {
        const QDateTime made = QFileInfo(k.dest() + name).lastModified();
        EXPECT_EQ(made.date().year(), 2001) << name;
        EXPECT_EQ(made.date().month(), 2) << name;
        // Accepts 2 to 4 February, since the local date of a stored time can fall on the
        // neighbouring day in another time zone.
        EXPECT_LE(std::abs(made.date().day() - 3), 1) << name;
    }
    // Nothing of the private extraction folders is left, and the TempDir is the program's again.
    EXPECT_EQ(namesIn(k.dest()), QStringList({"blue.bmp", "green.bmp", "red.bmp"}));
    // Extraction does not pass through the counted file copy, so the counter stays at 0. Hooks on
    // beforeCopy therefore do not see members.
    EXPECT_EQ(k.fs().copies, 0);
    EXPECT_NE(k.app().core.TempDir, k.dest().chopped(1));
}

// Mixes two kinds of clash in one run. An extracted member whose name is taken gives way without a
// question, while a plain file brings up the overwrite question. Neither stops the third picture
// from being extracted.
TEST(CopyMarkedFiles, AnExtractedMemberNeverReplacesAFileOfItsName)
{
    Copying k(true);
    k.archive();
    k.picture("plain.bmp", bytesOf('p'));
    writeBytes(k.dest() + "red.bmp", "mine");
    writeBytes(k.dest() + "plain.bmp", "mine too");
    k.list({"three.lzh|red.bmp", "plain.bmp", "three.lzh|blue.bmp"}, {0, 1, 2});
    // The answers are used up in the order the questions come: extraction first, overwriting
    // later. If red.bmp's clash asked as well, the list of texts below would hold a third entry.
    k.dialogs().answers << MsgAnswer::Yes << MsgAnswer::No;   // extract; do not overwrite
    const QStringList lines = k.copy();

    EXPECT_EQ(lines, QStringList({"three.lzh|red.bmp" + Arrow + SameName, "plain.bmp" + Arrow + SameName,
                                  "three.lzh|blue.bmp" + Arrow + k.dest() + "blue.bmp", AllDone}));
    // The member's clash asks nothing; the plain file's asks once.
    EXPECT_EQ(k.dialogs().texts(), QStringList({ExtractQuestion, OverwriteQuestion}));
    EXPECT_EQ(readBytes(k.dest() + "red.bmp"), "mine");
    EXPECT_EQ(namesIn(k.dest()), QStringList({"blue.bmp", "plain.bmp", "red.bmp"}));
}

// Covers a name that is not in the archive and one that tries to climb out of the folder with
// "..". Both end as a missing source, count towards the 2 in the closing line and leave the
// destination empty.
TEST(CopyMarkedFiles, AMemberTheArchiveDoesNotHoldIsAMissingSource)
{
    Copying k(true);
    k.archive();
    k.list({"three.lzh|gone.bmp", "three.lzh|../escape.bmp"}, {0, 1});
    k.dialogs().answers.enqueue(MsgAnswer::Yes);
    const QStringList lines = k.copy();
    EXPECT_EQ(lines, QStringList({"three.lzh|gone.bmp" + Arrow + "ｺﾋﾟｰ元のﾌｧｲﾙがありません",
                                  "three.lzh|../escape.bmp" + Arrow + "ｺﾋﾟｰ元のﾌｧｲﾙがありません",
                                  "2個のﾌｧｲﾙがｺﾋﾟｰ出来ませんでした"}));
    EXPECT_TRUE(namesIn(k.dest()).isEmpty());
}

// The overwrite question comes at the first clash only, and its answer holds for the run.
class OverwriteAnswer : public ::testing::TestWithParam<bool> {};

// The clashes are at a.bmp and c.bmp with the free name b.bmp between them. One answer is queued:
// it is used at a.bmp and must still hold at c.bmp, while b.bmp is copied either way.
TEST_P(OverwriteAnswer, HoldsForEveryClashOfTheRun)
{
    const bool yes = GetParam();
    Copying k;
    for (const char *name : {"a.bmp", "b.bmp", "c.bmp"})
        k.picture(name, bytesOf(name[0]));
    writeBytes(k.dest() + "a.bmp", "old a");
    writeBytes(k.dest() + "c.bmp", "old c");
    k.list({"a.bmp", "b.bmp", "c.bmp"}, {0, 1, 2});
    k.dialogs().answers.enqueue(yes ? MsgAnswer::Yes : MsgAnswer::No);
    const QStringList lines = k.copy();

    EXPECT_EQ(k.dialogs().texts(), QStringList({OverwriteQuestion}));
    EXPECT_EQ(k.dialogs().asked[0].buttons, MsgButtons::YesNo);
    const QString a = yes ? k.dest() + "a.bmp" : SameName;
    const QString c = yes ? k.dest() + "c.bmp" : SameName;
    EXPECT_EQ(lines, QStringList({"a.bmp" + Arrow + a, "b.bmp" + Arrow + k.dest() + "b.bmp", "c.bmp" + Arrow + c, AllDone}));
    EXPECT_EQ(readBytes(k.dest() + "a.bmp"), yes ? bytesOf('a') : QByteArray("old a"));
    EXPECT_EQ(readBytes(k.dest() + "c.bmp"), yes ? bytesOf('c') : QByteArray("old c"));
    EXPECT_EQ(readBytes(k.dest() + "b.bmp"), bytesOf('b'));
}

INSTANTIATE_TEST_SUITE_P(CopyMarkedFiles, OverwriteAnswer, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "Yes" : "No"; });

// The destination is the source's own folder. Writing straight into the target would empty the
// source before it was read, so even after Yes the bytes must be unchanged and no second file may
// remain. The two answers differ only in the line shown.
TEST(CopyMarkedFiles, ACopyOntoItselfIsANameClashThatKeepsItsBytes)
{
    for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        Copying k;
        const QByteArray bytes = bytesOf('s', 3 << 20);   // more than one piece
        k.picture("self.bmp", bytes);
        k.list({"self.bmp"}, {0});
        k.dialogs().answers.enqueue(answer);
        const QStringList lines = k.copy(k.pics());
        EXPECT_EQ(k.dialogs().texts(), QStringList({OverwriteQuestion}));
        EXPECT_EQ(lines.value(0), "self.bmp" + Arrow + (answer == MsgAnswer::Yes ? k.pics() + "self.bmp" : SameName));
        EXPECT_EQ(readBytes(k.pics() + "self.bmp"), bytes);
        EXPECT_EQ(namesIn(k.pics()), QStringList({"self.bmp"}));
    }
}

TEST(CopyMarkedFiles, TheCopyKeepsTheSourcesModificationTime)
{
    Copying k;
    k.picture("old.bmp", bytesOf('o'));
    // Has no milliseconds because utime sets whole seconds. That lets the times be compared for
    // equality at the end.
    const QDateTime when(QDate(2001, 2, 3), QTime(4, 5, 6));
    struct utimbuf times {when.toSecsSinceEpoch(), when.toSecsSinceEpoch()};
    ASSERT_EQ(::utime(QFile::encodeName(k.pics() + "old.bmp").constData(), &times), 0);
    k.list({"old.bmp"}, {0});
    k.copy();
    EXPECT_EQ(QFileInfo(k.dest() + "old.bmp").lastModified(), when);
}

// A stop takes effect between files. The one being copied is finished and gets its outcome, while
// the other four keep the bare names they were listed with before copying began.
TEST(CopyMarkedFiles, StoppingAfterTheFirstOfFiveLeavesFourLinesWithoutOutcome)
{
    Copying k;
    QStringList names;
    for (int i = 1; i <= 5; ++i) {
        names.append(QStringLiteral("p%1.bmp").arg(i));
        k.picture(names.last(), bytesOf('0' + char(i)));
    }
    k.list(names, {0, 1, 2, 3, 4});
    // The click arrives while the first file is copied.
    k.fs().beforeCopy = [&](const QString &, const QString &) {
        // The counter already includes the copy about to start, so 1 means the first file.
        if (k.fs().copies == 1)
            k.form().cmdStop->click();
    };
    const QStringList lines = k.copy();
    EXPECT_EQ(lines, QStringList({"p1.bmp" + Arrow + k.dest() + "p1.bmp", "p2.bmp", "p3.bmp", "p4.bmp", "p5.bmp", Stopped}));
    EXPECT_EQ(namesIn(k.dest()), QStringList({"p1.bmp"}));
    // Progress counts the files dealt with, not the files listed, so it stays at 1 of 5.
    EXPECT_EQ(k.form().PBarCount->value(), 1);
    EXPECT_EQ(k.form().PBarCount->maximum(), 5);
}

TEST(CopyMarkedFiles, TheFormRefusesToCloseWhileTheCopyRuns)
{
    Copying k;
    k.picture("a.bmp", bytesOf('a'));
    k.picture("b.bmp", bytesOf('b'));
    k.list({"a.bmp", "b.bmp"}, {0, 1});
    int rejected = 0;
    QList<bool> closedDuring;
    // Runs once per file, so with two files there are two attempts to close, and both must be
    // refused without the dialog sending its rejected signal.
    k.fs().beforeCopy = [&](const QString &, const QString &) {
        closedDuring.append(k.form().close());   // the close box
        k.form().reject();                       // the Escape key
    };
    bool closedAfter = false;
    k.dialogs().onModal = [&](QDialog &form) {
        QObject::connect(&form, &QDialog::rejected, [&] { ++rejected; });
        // With this hook installed the test activates the form itself. The close after it comes
        // when the copy is over, so this one has to succeed.
        ScriptedDialogs::activate(form);
        closedAfter = form.close();
    };
    const QStringList lines = k.copy();
    EXPECT_EQ(closedDuring, QList<bool>({false, false}));
    EXPECT_EQ(rejected, 0);
    EXPECT_EQ(lines.last(), AllDone);
    EXPECT_TRUE(closedAfter);
}

// Errors of one line: its outcome, the count in the closing line, and the next line copied.
struct ErrorCase {
    int number;
    const char *outcome;   // a leading '+' stands for the destination folder
};

class CopyError : public ::testing::TestWithParam<ErrorCase> {};

// The hook throws in place of copying bad.bmp, so each error number can be tested without bringing
// about the real condition. good.bmp comes second to show that the run carries on.
TEST_P(CopyError, GivesItsOutcomeAndTheCopyGoesOn)
{
    const ErrorCase c = GetParam();
    Copying k;
    k.picture("bad.bmp", bytesOf('x'));
    k.picture("good.bmp", bytesOf('g'));
    k.list({"bad.bmp", "good.bmp"}, {0, 1});
    k.fs().beforeCopy = [&](const QString &from, const QString &) {
        if (from.endsWith(QLatin1String("bad.bmp")))
            throw VbError(c.number, from);
    };
    const QStringList lines = k.copy();
    QString outcome = QString::fromUtf8(c.outcome);
    // The destination is known only once the kit exists, so the table marks its place. For error
    // 71, "+が無い為ｺﾋﾟｰしてません" becomes the destination path followed by the text after the plus sign.
    if (outcome.startsWith(u'+'))
        outcome = k.dest() + outcome.mid(1);
    EXPECT_EQ(lines, QStringList({"bad.bmp" + Arrow + outcome, "good.bmp" + Arrow + k.dest() + "good.bmp",
                                  "1個のﾌｧｲﾙがｺﾋﾟｰ出来ませんでした"}));
    EXPECT_TRUE(k.dialogs().asked.isEmpty());
}

// Errors 68 and 71 share one outcome, and so do 75 and 76. The other numbers have a text of their
// own.
INSTANTIATE_TEST_SUITE_P(CopyMarkedFiles, CopyError,
                         ::testing::Values(ErrorCase{53, "ｺﾋﾟｰ元のﾌｧｲﾙがありません"}, ErrorCase{61, "ﾃﾞｨｽｸの容量不足の為ｺﾋﾟｰしてません"},
                                           ErrorCase{70, "ｺﾋﾟｰできません"}, ErrorCase{71, "+が無い為ｺﾋﾟｰしてません"},
                                           ErrorCase{68, "+が無い為ｺﾋﾟｰしてません"},
                                           ErrorCase{75, "+はﾊﾟｽ名が見つからないか無効なﾊﾟｽです"},
                                           ErrorCase{76, "+はﾊﾟｽ名が見つからないか無効なﾊﾟｽです"}),
                         [](const auto &info) { return "Error" + std::to_string(info.param.number); });

TEST(CopyMarkedFiles, RealFailuresMapOntoTheirOutcomes)
{
    Copying k;
    k.picture("fifo.bmp", "");
    // The path has to be free, since mkfifo fails where a file already exists.
    QFile::remove(k.pics() + "fifo.bmp");
    ASSERT_EQ(::mkfifo(QFile::encodeName(k.pics() + "fifo.bmp").constData(), 0600), 0);
    k.picture("here.bmp", bytesOf('h'));
    // here.bmp is listed but not selected, so this run has two lines plus the closing one.
    k.list({"missing.bmp", "fifo.bmp", "here.bmp"}, {0, 1});
    QStringList lines = k.copy();
    // A missing file, and a FIFO that would block an open for ever, are copied from nothing.
    EXPECT_EQ(lines.value(0), "missing.bmp" + Arrow + "ｺﾋﾟｰ元のﾌｧｲﾙがありません");
    EXPECT_EQ(lines.value(1), "fifo.bmp" + Arrow + k.dest() + "はﾊﾟｽ名が見つからないか無効なﾊﾟｽです");
    EXPECT_EQ(lines.value(2), "2個のﾌｧｲﾙがｺﾋﾟｰ出来ませんでした");

    // A destination folder that has gone.
    k.list({"here.bmp"}, {0});
    // The folder "gone" was never made. The copy must report it and not create it, and the new
    // run's lines replace those of the first.
    lines = k.copy(k.dest() + "gone");
    EXPECT_EQ(lines.value(0), "here.bmp" + Arrow + k.dest() + "gone/はﾊﾟｽ名が見つからないか無効なﾊﾟｽです");
}

// An error without an outcome of its own ends the whole run. The message carries its number, 7 for
// OutOfMemory, both lines stay without an outcome and no closing line is added, yet the form must
// end up closable.
TEST(CopyMarkedFiles, AnyOtherErrorEndsTheCopyWithTheProceduresMessage)
{
    Copying k;
    k.picture("a.bmp", bytesOf('a'));
    k.picture("b.bmp", bytesOf('b'));
    k.list({"a.bmp", "b.bmp"}, {0, 1});
    k.fs().beforeCopy = [](const QString &from, const QString &) { throw VbError(ErrNo::OutOfMemory, from); };
    const QStringList lines = k.copy();
    EXPECT_EQ(k.dialogs().texts(), QStringList({"ﾌﾟﾛｼｰｼﾞｬDubPicでｴﾗｰが発生しました。ｴﾗｰ番号:7"}));
    EXPECT_EQ(lines, QStringList({"a.bmp", "b.bmp"}));
    EXPECT_TRUE(k.form().cmdClose->isEnabled());
    EXPECT_FALSE(k.form().cmdStop->isEnabled());
}

TEST(CopyMarkedFiles, AFailureInTheMiddleOfAFileLeavesNeitherTargetNorTemporaryFile)
{
    Copying k;
    // 5 MiB, enough for a file to take more than one piece, which the hook below relies on.
    const QByteArray big = bytesOf('B', 5 << 20);
    k.picture("big.bmp", big);
    k.picture("replaced.bmp", big);
    writeBytes(k.dest() + "replaced.bmp", "the old copy");
    k.list({"big.bmp", "replaced.bmp"}, {0, 1});
    int pieces = 0;
    k.fs().afterPiece = [&](const QString &to) {
        // The piece is on disk under a hidden name beside the target, never under its own.
        EXPECT_FALSE(exists(to) && to.endsWith(QLatin1String("big.bmp")));
        // The counter runs on across both files: pieces 1 and 2 belong to big.bmp, 3 and 4 to
        // replaced.bmp. Throwing on even numbers makes each file fail after its second piece, when
        // part of it is already written.
        if (++pieces % 2 == 0)
            throw VbError(ErrNo::DiskFull, to);
    };
    k.dialogs().answers.enqueue(MsgAnswer::Yes);   // overwrite the old copy
    const QStringList lines = k.copy();

    EXPECT_EQ(lines, QStringList({"big.bmp" + Arrow + "ﾃﾞｨｽｸの容量不足の為ｺﾋﾟｰしてません",
                                  "replaced.bmp" + Arrow + "ﾃﾞｨｽｸの容量不足の為ｺﾋﾟｰしてません",
                                  "2個のﾌｧｲﾙがｺﾋﾟｰ出来ませんでした"}));
    // Only the file that was there before may remain, with its old content. A leftover temporary
    // file would show up as a second name.
    EXPECT_EQ(namesIn(k.dest()), QStringList({"replaced.bmp"}));
    EXPECT_EQ(readBytes(k.dest() + "replaced.bmp"), "the old copy");
}

TEST(CopyMarkedFiles, ALinkPlantedAtTheTargetIsReplacedNeverWrittenThrough)
{
    Copying k;
    k.picture("a.bmp", bytesOf('a'));
    writeBytes(k.pics() + "victim.txt", "keep me");
    ASSERT_TRUE(QFile::link(k.pics() + "victim.txt", k.dest() + "a.bmp"));
    k.list({"a.bmp"}, {0});
    k.dialogs().answers.enqueue(MsgAnswer::Yes);
    k.copy();
    // The link's target must keep its text, and the name in the destination must now be a regular
    // file with the picture's bytes. Opening the link for writing would have overwritten
    // victim.txt.
    EXPECT_EQ(readBytes(k.pics() + "victim.txt"), "keep me");
    EXPECT_FALSE(QFileInfo(k.dest() + "a.bmp").isSymLink());
    EXPECT_EQ(readBytes(k.dest() + "a.bmp"), bytesOf('a'));
}

// The main window made to stay on top never covers the progress form: loading the form puts the
// window back among the ordinary ones before it is shown.
TEST(CopyMarkedFiles, TheFormsLoadPutsTheMainWindowAmongTheOrdinaryWindows)
{
    Copying k;
    k.picture("a.bmp", bytesOf('a'));
    k.list({"a.bmp"}, {0});
    k.app().panel().setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Starts as true so that the test also fails if the form is never shown and the hook never
    // runs.
    bool onTopWhenShown = true;
    k.dialogs().onModal = [&](QDialog &) { onTopWhenShown = k.app().panel().windowFlags() & Qt::WindowStaysOnTopHint; };
    k.copy();
    EXPECT_FALSE(onTopWhenShown);
}

// The destination renamed during a copy and a link put in its place: the rest of the files
// still go into the folder the copy opened, none into the link's target.
TEST(CopyMarkedFiles, ADestinationSwappedForALinkDuringTheCopyKeepsTheRestOfTheFiles)
{
    for (const bool members : {false, true}) {
        SCOPED_TRACE(members ? "members extracted" : "files");
        Copying k(members);
        QTemporaryDir elsewhere;
        const QString moved = k.dest().chopped(1) + ".moved/";
        int started = 0;
        const auto swapAfterTheFirst = [&] {
            // Called before each file. The second call comes when the first file is finished and
            // the second not yet begun, so one file lands before the swap and two after it.
            if (++started != 2)
                return;
            ASSERT_TRUE(QDir().rename(k.dest(), moved));
            // The slash is cut off because the link has to take the folder's own name, and a new
            // link cannot be made under a path ending in one.
            ASSERT_TRUE(QFile::link(elsewhere.path(), k.dest().chopped(1)));
        };
        QStringList names;
        if (members) {
            ASSERT_TRUE(k.app().core.LhaReady);
            k.archive();
            k.list({"three.lzh|red.bmp", "three.lzh|blue.bmp", "three.lzh|green.bmp"}, {0, 1, 2});
            k.dialogs().answers.enqueue(MsgAnswer::Yes);
            // Members do not reach beforeCopy, so the swap hangs on the making of the extraction
            // folders instead.
            k.fs().beforeFreshFolder = swapAfterTheFirst;
            // In the sorted order namesIn gives, not in the order of copying.
            names = {"blue.bmp", "green.bmp", "red.bmp"};
        } else {
            for (const char *name : {"a.bmp", "b.bmp", "c.bmp"})
                k.picture(name, bytesOf(name[0]));
            k.list({"a.bmp", "b.bmp", "c.bmp"}, {0, 1, 2});
            k.fs().beforeCopy = [&](const QString &, const QString &) { swapAfterTheFirst(); };
            names = {"a.bmp", "b.bmp", "c.bmp"};
        }
        const QStringList lines = k.copy();
        EXPECT_EQ(lines.last(), AllDone);
        EXPECT_EQ(namesIn(moved), names);
        EXPECT_EQ(namesIn(elsewhere.path()), QStringList());
    }
}

// Over a window without widgets: the form's lines, progress and buttons as the copy decides them,
// a name already in the destination kept when the question is answered No.
TEST(CopyMarkedFiles, TheFormsLinesAndButtonsOverTheFakeWindow)
{
    // The second argument puts the fake window in place of the real one. There is no FrmDub to
    // search for then, so the test uses the kit directly and reads the form's state from
    // fakeWindow().copy().
    FileOpsKit k(false, true);
    k.picture("a.bmp", bytesOf('a'));
    k.picture("b.bmp", bytesOf('b'));
    writeBytes(k.dest() + "b.bmp", bytesOf('x'));
    k.list({"a.bmp", "b.bmp"}, {0, 1});
    k.dialogs().fileAnswers.enqueue(k.dest());
    k.dialogs().answers.enqueue(MsgAnswer::No);
    k.app().copier().CopyMarkedFiles();
    FakeCopyWindow &form = k.fakeWindow().copy();
    EXPECT_EQ(form.shows, 1);
    QStringList lines;
    // Joins each text with its picture's list index, so b.bmp's line ends in " 1". The closing
    // line belongs to no picture and carries -1.
    for (const FakeCopyWindow::Line &l : form.lines)
        lines << l.text + u' ' + QString::number(l.pict);
    EXPECT_EQ(lines, (QStringList{"a.bmp" + Arrow + k.dest() + "a.bmp 0", "b.bmp" + Arrow + SameName + " 1", AllDone + " -1"}));
    EXPECT_EQ(form.progressMax, 2);
    // A file kept because of a name clash counts as dealt with too, so the bar still ends full.
    EXPECT_EQ(form.progress, 2);
    EXPECT_FALSE(form.stopEnabled);
    EXPECT_TRUE(form.closeEnabled);
    QFile kept(k.dest() + "b.bmp");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), bytesOf('x'));
}
