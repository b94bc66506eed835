// Deleting the files of the selected pictures into the desktop trash: the question, Abort,
// Retry and Ignore for a file that cannot go, the folder listed again after an Abort, and
// members of archives, which are never deleted.
#include "FileOpsKit.h"

#include "fileops/FileCommands.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace lv;
using namespace lv::test;

namespace {

// The question's first line, and what it says of a.bmp, b.bmp and c.bmp selected.
const QString FirstLine = QStringLiteral("ﾏｰｸしたﾌｧｲﾙを削除してもよろしいですか？");
const QString Question = FirstLine + QStringLiteral("\r\r3個のﾌｧｲﾙ「a.bmp」ほかをごみ箱へ移します。");

// A private home and XDG data folder, so that the trash is the test's own.
class Deleting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        oldHome_ = qgetenv("HOME");
        oldData_ = qgetenv("XDG_DATA_HOME");
        qputenv("HOME", QFile::encodeName(home_.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home_.path() + "/share"));
        for (const char *name : {"a.bmp", "b.bmp", "c.bmp"})
            k.picture(name, QByteArray(name));
        k.list({"a.bmp", "b.bmp", "c.bmp"}, {0, 1, 2});
        for (int i = 0; i < 3; ++i)
            k.app().list.PictList[i].SizeText = QStringLiteral("as listed");
    }
    void TearDown() override
    {
        qputenv("HOME", oldHome_);
        qputenv("XDG_DATA_HOME", oldData_);
    }

    QString trash(const QString &name) const { return home_.path() + "/share/Trash/files/" + name; }
    bool inFolder(const QString &name) { return exists(k.pics() + name); }
    // The list is as it was before the command (not listed again).
    bool listUntouched()
    {
        const ListState &l = k.app().list;
        return l.PictCount == 3 && l.PictList[0].SizeText == QLatin1String("as listed");
    }
    // b.bmp cannot be moved: every time, or only the first `times` times.
    void lockB(int times = -1)
    {
        k.fs().beforeTrash = [this, times](const QString &path) mutable {
            if (path.endsWith(QLatin1String("b.bmp")) && times != 0) {
                --times;
                throw VbError(ErrNo::PermissionDenied, path);
            }
        };
    }

    QTemporaryDir home_;
    QByteArray oldHome_, oldData_;
    FileOpsKit k;
};

} // namespace

TEST_F(Deleting, ConfirmedFilesGoToTheTrash)
{
    k.dialogs().answers.enqueue(MsgAnswer::Yes);
    k.app().fileCommands().DeleteMarkedFiles();
    ASSERT_EQ(k.dialogs().texts(), QStringList({Question}));
    EXPECT_EQ(k.dialogs().asked[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(k.dialogs().asked[0].icon, MsgIcon::Question);
    for (const char *name : {"a.bmp", "b.bmp", "c.bmp"}) {
        EXPECT_FALSE(inFolder(name)) << name;
        EXPECT_EQ(readBytes(trash(name)), QByteArray(name)) << name;
    }
    EXPECT_EQ(k.app().list.PictCount, 0);
}

TEST_F(Deleting, AnythingButYesDeletesNothing)
{
    k.dialogs().answers.enqueue(MsgAnswer::No);
    k.app().fileCommands().DeleteMarkedFiles();
    EXPECT_TRUE(inFolder("a.bmp") && inFolder("b.bmp") && inFolder("c.bmp"));
    EXPECT_TRUE(listUntouched());
}

// The question names how many files go, the first that goes and the trash, under its first line.
TEST_F(Deleting, TheQuestionSaysHowManyGoWhichFirstAndWhere)
{
    k.archive();
    const struct {
        QStringList names;
        QList<int> selected;
        const char *says;
    } cases[] = {
        {{"a.bmp", "b.bmp", "c.bmp"}, {1}, "1個のﾌｧｲﾙ「b.bmp」をごみ箱へ移します。"},
        {{"a.bmp", "b.bmp", "c.bmp"}, {2, 0}, "2個のﾌｧｲﾙ「c.bmp」ほかをごみ箱へ移します。"},
        {{"a.bmp >R"}, {0}, "1個のﾌｧｲﾙ「a.bmp」をごみ箱へ移します。"},
        // Members stay: they are neither counted nor named.
        {{"three.lzh|red.bmp", "a.bmp", "three.lzh|blue.bmp"}, {0, 1, 2}, "1個のﾌｧｲﾙ「a.bmp」をごみ箱へ移します。"},
    };
    for (const auto &c : cases) {
        k.dialogs().asked.clear();
        k.list(c.names, c.selected);
        k.dialogs().answers.enqueue(MsgAnswer::No);
        k.app().fileCommands().DeleteMarkedFiles();
        ASSERT_EQ(k.dialogs().asked.size(), 1);
        const QStringList lines = k.dialogs().asked[0].text.split(u'\r');
        EXPECT_EQ(lines.first(), FirstLine);
        EXPECT_EQ(lines.last(), QString::fromUtf8(c.says));
    }
}

TEST_F(Deleting, ARotationMarkNamesTheFileItself)
{
    k.list({"a.bmp >R"}, {0});
    k.app().fileCommands().DeleteMarkedFiles();
    EXPECT_FALSE(inFolder("a.bmp"));
    EXPECT_TRUE(exists(trash("a.bmp")));
}

TEST_F(Deleting, IgnoreAtTheSecondGoesOnWithTheThird)
{
    lockB();
    k.dialogs().answers << MsgAnswer::Yes << MsgAnswer::Ignore;
    k.app().fileCommands().DeleteMarkedFiles();
    ASSERT_EQ(k.dialogs().texts(), QStringList({Question, "b.bmpが削除出来ません。"}));
    EXPECT_EQ(k.dialogs().asked[1].buttons, MsgButtons::AbortRetryIgnore);
    EXPECT_EQ(k.dialogs().asked[1].icon, MsgIcon::Information);
    EXPECT_FALSE(inFolder("a.bmp"));
    EXPECT_TRUE(inFolder("b.bmp"));
    EXPECT_FALSE(inFolder("c.bmp"));
    // All three leave the list, the ignored one too.
    EXPECT_EQ(k.app().list.PictCount, 0);
}

TEST_F(Deleting, RetryTriesTheSameFileAgain)
{
    lockB(1);
    k.dialogs().answers << MsgAnswer::Yes << MsgAnswer::Retry;
    k.app().fileCommands().DeleteMarkedFiles();
    EXPECT_EQ(k.dialogs().texts(), QStringList({Question, "b.bmpが削除出来ません。"}));
    EXPECT_FALSE(inFolder("a.bmp") || inFolder("b.bmp") || inFolder("c.bmp"));
}

TEST_F(Deleting, AbortAtTheSecondLeavesTheThirdAndListsTheFolderAgain)
{
    lockB();
    k.dialogs().answers << MsgAnswer::Yes << MsgAnswer::Abort;
    k.app().fileCommands().DeleteMarkedFiles();
    EXPECT_FALSE(inFolder("a.bmp"));
    EXPECT_TRUE(inFolder("b.bmp"));
    EXPECT_TRUE(inFolder("c.bmp"));
    const ListState &l = k.app().list;
    ASSERT_EQ(l.PictCount, 2);
    EXPECT_EQ(l.PictList[0].FileName, QStringLiteral("b.bmp"));
    EXPECT_EQ(l.PictList[1].FileName, QStringLiteral("c.bmp"));
    EXPECT_NE(l.PictList[0].SizeText, QStringLiteral("as listed"));
}

TEST_F(Deleting, AbortAtTheFirstChangesNeitherFilesNorList)
{
    k.list({"b.bmp", "a.bmp", "c.bmp"}, {0, 1, 2});
    for (int i = 0; i < 3; ++i)
        k.app().list.PictList[i].SizeText = QStringLiteral("as listed");
    lockB();
    k.dialogs().answers << MsgAnswer::Yes << MsgAnswer::Abort;
    k.app().fileCommands().DeleteMarkedFiles();
    EXPECT_TRUE(inFolder("a.bmp") && inFolder("b.bmp") && inFolder("c.bmp"));
    EXPECT_TRUE(listUntouched());
    EXPECT_EQ(k.app().list.PictList[0].FileName, QStringLiteral("b.bmp"));
}

TEST_F(Deleting, AMemberOfAnArchiveIsNeverDeletedNorKeptSelected)
{
    k.archive();
    k.list({"three.lzh|red.bmp", "a.bmp", "three.lzh|blue.bmp"}, {0, 1, 2});
    k.app().fileCommands().DeleteMarkedFiles();
    EXPECT_TRUE(exists(k.pics() + "three.lzh"));
    EXPECT_FALSE(inFolder("a.bmp"));
    // The members stay in the list; only the deleted file leaves it.
    const ListState &l = k.app().list;
    ASSERT_EQ(l.PictCount, 2);
    EXPECT_EQ(l.PictList[0].FileName, QStringLiteral("three.lzh|red.bmp"));
    EXPECT_EQ(l.PictList[1].FileName, QStringLiteral("three.lzh|blue.bmp"));

    // Only members selected: nothing to delete, nothing asked.
    k.dialogs().asked.clear();
    k.list({"three.lzh|red.bmp"}, {0});
    k.app().fileCommands().DeleteMarkedFiles();
    EXPECT_TRUE(k.dialogs().asked.isEmpty());
    EXPECT_TRUE(exists(k.pics() + "three.lzh"));
}

// The marks on members are taken off only by a deletion that goes ahead: a No, or a selection
// of members alone, leaves every mark where it was.
TEST_F(Deleting, NoKeepsTheMarksOfMembersAsTheyWere)
{
    k.archive();
    const struct {
        const char *what;
        QList<int> selected;
        bool asked;
    } cases[] = {
        {"members and a file, answered No", {0, 1, 2}, true},
        {"members alone", {2, 0}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        k.dialogs().asked.clear();
        k.list({"three.lzh|red.bmp", "a.bmp", "three.lzh|blue.bmp"}, c.selected);
        const QVector<int> before = k.app().list.SelList;
        k.dialogs().answers.enqueue(MsgAnswer::No);
        k.app().fileCommands().DeleteMarkedFiles();
        EXPECT_EQ(k.dialogs().asked.size(), c.asked ? 1 : 0);
        EXPECT_EQ(k.app().list.SelList, before);
        EXPECT_EQ(k.app().list.PictCount, 3);
        EXPECT_TRUE(inFolder("a.bmp"));
        k.dialogs().answers.clear();
    }
}

namespace {

dev_t deviceOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_dev : dev_t(-1);
}

} // namespace

// A link to a picture on another volume goes to the trash of the volume the link lies on (here
// the home's), the target never touched, and the target's volume is left without a trash folder.
TEST_F(Deleting, ALinkGoesToTheTrashOfItsOwnVolumeNotItsTargets)
{
    QTemporaryDir other(QStringLiteral("/dev/shm/lumivue-link-XXXXXX"));
    if (!other.isValid() || deviceOf(other.path()) == deviceOf(k.pics()))
        GTEST_SKIP() << "needs a second volume at /dev/shm";
    const QString target = other.path() + "/far.bmp";
    writeBytes(target, "the picture itself");
    const QString otherTrash = QStringLiteral("/dev/shm/.Trash-") + QString::number(::geteuid());
    const bool trashWasThere = QFileInfo::exists(otherTrash);
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(k.pics() + "near.bmp").constData()), 0);
    k.list({"near.bmp", "a.bmp"}, {0});
    k.dialogs().answers.enqueue(MsgAnswer::Yes);
    k.app().fileCommands().DeleteMarkedFiles();

    EXPECT_FALSE(QFileInfo(k.pics() + "near.bmp").isSymLink());
    EXPECT_TRUE(QFileInfo(trash("near.bmp")).isSymLink()) << "in the home trash, still a link";
    EXPECT_EQ(QFileInfo(trash("near.bmp")).symLinkTarget(), target);
    EXPECT_EQ(readBytes(target), QByteArray("the picture itself"));
    QFile info(home_.path() + "/share/Trash/info/near.bmp.trashinfo");
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    EXPECT_TRUE(info.readAll().contains("Path=" + QUrl::toPercentEncoding(k.pics() + "near.bmp", "/")));
    if (!trashWasThere)
        EXPECT_FALSE(QFileInfo::exists(otherTrash)) << "no trash made on the target's volume";
}
