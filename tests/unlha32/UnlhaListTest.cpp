// unlha32.so as the program binds it: entries, the "l" listing, bad commands, the output buffer.
#include "TestEnv.h"
#include "UnlhaLibrary.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace unlhatest;
using ::testing::ElementsAreArray;

namespace {

// Drives the library through its four bound entries and checks return codes and the text left in
// the output buffer. The shared fixture loads the library anew for a test and ends that test early
// if the command entry was not bound. Listing tests build a command from a quoted fixture path,
// run it, and split the output with the same helpers that mimic how the program picks out member
// lines and names. The buffer test bypasses run and calls the raw entry, since it needs to choose
// the size itself.
class UnlhaLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(unlha.loaded()) << unlha.error().toStdString(); }
    static std::string archive(const char *name) { return quoted(testenv::fixture(QString("lzh/") + name)); }
    UnlhaLibrary unlha;
};

TEST_F(UnlhaLibraryTest, ReportsItsVersionAndAcceptsTheModes)
{
    EXPECT_EQ(unlha.version(), 100);
    EXPECT_EQ(unlha.setCursorMode(1), 0);
    EXPECT_EQ(unlha.setBackGroundMode(1), 0);
    // Still 0 after the mode was set to 1 above, so the return value is a plain success code and
    // not the previous mode.
    EXPECT_EQ(unlha.setCursorMode(0), 0);
}

TEST_F(UnlhaLibraryTest, ExportsOnlyItsFourEntries)
{
    const QString nm = QStandardPaths::findExecutable("nm");
    if (nm.isEmpty())
        GTEST_SKIP() << "nm is not installed";
    QProcess process;
    // Reads the dynamic symbol table, defined symbols only, one bare name per line. An additional
    // exported helper or C++ symbol would therefore break the exact comparison below.
    process.start(nm, {"-D", "--defined-only", "--format=just-symbols", unlha.path()});
    ASSERT_TRUE(process.waitForFinished());
    QStringList symbols = QString::fromLatin1(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    symbols.sort();
    EXPECT_EQ(symbols, QStringList({"Unlha", "UnlhaGetVersion", "UnlhaSetBackGroundMode", "UnlhaSetCursorMode"}));
}

// An archive under lzh/ and its members' names in listing order, without folders. The archive name
// also makes the test name, so it may appear in only one case.
struct ListCase {
    const char *archive;
    std::vector<QString> names;
};

void PrintTo(const ListCase &c, std::ostream *out) { *out << testName(c.archive); }

// Takes the parameter through WithParamInterface because UnlhaLibraryTest already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class UnlhaListArchive : public UnlhaLibraryTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(UnlhaListArchive, GivesOneFindableLinePerMember)
{
    const Call call = unlha.run("l " + archive(GetParam().archive));
    ASSERT_EQ(call.result, 0) << call.output;
    const QStringList lines = memberLines(call.output);
    std::vector<QString> found;
    // Bounded by both lists, so a wrong number of lines is reported below together with the full
    // output instead of indexing past the end.
    for (qsizetype i = 0; i < lines.size() && i < qsizetype(GetParam().names.size()); ++i) {
        const QString &expected = GetParam().names[i];
        EXPECT_TRUE(lines[i].startsWith("  " + expected + " ")) << lines[i].toStdString();
        // The section after the last dot is the extension, "bmp" for "red.bmp". Searching with it
        // must give back the whole name, which fails if the name starts in the wrong column or
        // lacks a blank after it.
        found.push_back(nameByExtension(lines[i], expected.section('.', -1)));
    }
    EXPECT_EQ(lines.size(), qsizetype(GetParam().names.size())) << call.output;
    EXPECT_THAT(found, ElementsAreArray(GetParam().names)) << call.output;
    // Title, two rules and the total: all short of the member rule.
    QStringList others;
    for (const QString &line : QString::fromStdString(call.output).split('\n', Qt::SkipEmptyParts)) {
        // Counts UTF-16 units after decoding, not bytes, so Japanese names do not lengthen a line
        // artificially. A line of exactly 70 is collected here and then fails the stricter check
        // below, which keeps the other lines clear of the member limit.
        if (line.size() <= 70)
            others << line;
    }
    EXPECT_EQ(others.size(), 4) << call.output;
    for (const QString &line : others)
        EXPECT_LT(line.size(), 70) << line.toStdString();
}

// Members with an unknown method or a wrong checksum are still expected in the listing. The
// Shift_JIS archives must give the same names at header levels 0, 1 and 2.
INSTANTIATE_TEST_SUITE_P(Fixtures, UnlhaListArchive, ::testing::Values(
    ListCase{"lh0.lzh", {"red.bmp", "note.txt"}},
    ListCase{"lh5.lzh", {"red.bmp", "note.txt"}},
    ListCase{"lh6.lzh", {"red.bmp", "note.txt"}},
    ListCase{"lh7.lzh", {"red.bmp", "note.txt"}},
    ListCase{"level0.lzh", {"red.bmp", "note.txt"}},
    ListCase{"level1.lzh", {"red.bmp", "note.txt"}},
    ListCase{"subfolder.lzh", {"red.bmp", "blue.bmp"}},
    ListCase{"subfolder-level0.lzh", {"red.bmp", "blue.bmp"}},
    ListCase{"names.lzh", {"PHOTO.BMP", "info.pcd"}},
    ListCase{"sjis-level0.lzh", {"表紙ソ.bmp", "アイ.BMP"}},
    ListCase{"sjis-level1.lzh", {"表紙ソ.bmp", "アイ.BMP"}},
    ListCase{"sjis-level2.lzh", {"表紙ソ.bmp", "アイ.BMP"}},
    ListCase{"level3.lzh", {"level3.txt"}},
    ListCase{"unknown-method.lzh", {"odd.bmp"}},
    ListCase{"crc-error.lzh", {"red.bmp", "note.txt"}},
    ListCase{"truncated-header.lzh", {"red.bmp"}}, // the member before the broken header
    ListCase{"hostile.lzh", {"evil.bmp", "lumivue-unlha32-escape.bmp", "win.bmp", "line_feed.bmp", "deep.bmp",
                             "dirup.bmp", "back.bmp"}}),
    [](const auto &info) { return testName(info.param.archive); });

TEST_F(UnlhaLibraryTest, FindsTheUpperCaseExtensionTheWayTheProgramLooks)
{
    const QStringList lines = memberLines(unlha.run("l " + archive("names.lzh")).output);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(nameByExtension(lines[0], "bmp"), "PHOTO.BMP");
    EXPECT_EQ(nameByExtension(lines[1], "pcd"), "info.pcd");
    // With no ".bmp " in the line the lookup gives an empty name, so a search for one extension
    // passes over other members.
    EXPECT_EQ(nameByExtension(lines[1], "bmp"), "");
}

// Nothing readable: the only member's data cut short, no header at all, no file.
TEST_F(UnlhaLibraryTest, FailsOnADamagedOrMissingArchive)
{
    // Unlike truncated-header.lzh, which still lists its first member with result 0, these leave
    // no member to show and must return an error.
    for (const char *name : {"truncated-data.lzh", "not-an-archive.lzh", "no-such-file.lzh"}) {
        const Call call = unlha.run("l " + archive(name));
        EXPECT_NE(call.result, 0) << name;
    }
    EXPECT_NE(unlha.run("l " + quoted(testenv::fixture("lzh"))).result, 0) << "a folder is no archive";
}

TEST_F(UnlhaLibraryTest, ListsThroughDoubledQuotesAndBlanksInThePath)
{
    QTemporaryDir temporary;
    // Quotes and blanks appear in both folder and file name. quoted() turns the folder into say
    // ""cheese"" now, and a parser that ended the argument at the first inner quote would look for
    // a path that does not exist.
    const QString folder = temporary.filePath("say \"cheese\" now");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString copy = QDir(folder).filePath("my \"best\" pics.lzh");
    ASSERT_TRUE(QFile::copy(testenv::fixture("lzh/lh5.lzh"), copy));
    const Call call = unlha.run("l -n " + quoted(copy));
    ASSERT_EQ(call.result, 0) << call.output;
    EXPECT_EQ(memberLines(call.output).size(), 2);
}

TEST_F(UnlhaLibraryTest, RefusesBadCommands)
{
    // In order: no command, blanks only, an unknown command, a missing archive, a surplus
    // argument, extraction without a folder, an unclosed quote and an unknown option. The vector
    // type is spelled out because the list mixes literals and std::string.
    for (const std::string &line : std::vector<std::string>{"", "   ", "x " + archive("lh5.lzh"), "l",
                                    "l " + archive("lh5.lzh") + " more", "e " + archive("lh5.lzh"),
                                    "l \"" + testenv::fixture("lzh/lh5.lzh").toStdString(), "l -? " + archive("lh5.lzh")}) {
        EXPECT_NE(unlha.run(line).result, 0) << line;
    }
    char output[100];
    // A null command needs the raw entry, since run takes a std::string.
    EXPECT_NE(unlha.raw(nullptr, output, sizeof output), 0);
}

// Every size from nothing to more than the whole listing: nothing is written past the size,
// the text is NUL-terminated and is the full listing cut at a line end.
TEST_F(UnlhaLibraryTest, NeverOverrunsASmallOutputBuffer)
{
    const std::string command = "l " + archive("hostile.lzh");
    // The reference for every shorter buffer, so this listing has to fit whole in the 8000 bytes
    // that run provides.
    const std::string full = unlha.run(command).output;
    ASSERT_GT(full.size(), 500u);
    constexpr unsigned guard = 64;
    // The whole text first fits at full.size() + 1, because of the NUL; the range covers the sizes
    // just below and above that.
    for (unsigned size = 0; size <= full.size() + 2; ++size) {
        std::string buffer(size + guard, '\xAB');
        // Cutting the listing is no error: the result stays 0 even when nothing fits.
        ASSERT_EQ(unlha.raw(command.c_str(), buffer.data(), size), 0);
        // The last 64 bytes lie beyond the size passed in and must keep their fill value.
        EXPECT_EQ(buffer.substr(size), std::string(guard, '\xAB')) << "size " << size;
        // With size 0 there is no room even for the NUL, so only the guard can be checked.
        if (size == 0)
            continue;
        const size_t length = buffer.find('\0');
        // A missing NUL fails here too, as find then returns npos, the largest size_t.
        ASSERT_LT(length, size) << "size " << size;
        const std::string text = buffer.substr(0, length);
        EXPECT_EQ(full.compare(0, text.size(), text), 0) << "size " << size;
        EXPECT_TRUE(text.empty() || text.back() == '\n') << "size " << size;
        if (text.size() < full.size()) {
            // Length of the first omitted line, its LF included. With 80 characters kept and a
            // next line of 75, fitting it takes 80 + 75 + 1 = 156 bytes. Size 155 may leave it out
            // (156 >= 156), but at size 156 the check fails (156 >= 157).
            const size_t nextLine = full.find('\n', text.size()) + 1 - text.size();
            EXPECT_GE(text.size() + nextLine + 1, size + 1) << "a line that fitted was left out, size " << size;
        }
    }
    // A null buffer is accepted when its size is 0.
    EXPECT_EQ(unlha.raw(command.c_str(), nullptr, 0), 0);
}

} // namespace
