// What each plug-in says about itself, what it claims from leading bytes, and what it exports.
#include "SusiePlugin.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace susietest;

namespace {

// The file name must open the answer to info number 1, the extensions are the answer to number 2
// and the format name to number 3. The format name is also the test's suffix, so it has to stay
// alphanumeric and unique.
struct Identity {
    const char *fileName;
    const char *extensions;
    const char *formatName;
};

const Identity kIdentities[] = {
    {"IFJPEG.SPI", "*.jpg;*.jpe;*.jpeg", "JPEG"},
    {"IFGIF.SPI", "*.gif", "GIF"},
    {"IFTIFF.SPI", "*.tif;*.tiff", "TIFF"},
};

// Fetches one info text and checks the contract on the way: the returned length leaves out the
// NUL, which must follow the text. "00IN" gives length 4 and a NUL at buf[4].
std::string answer(const SusiePlugin &p, int infono)
{
    char buf[100];
    std::memset(buf, 'X', sizeof buf);
    const int length = p.getPluginInfo(infono, buf, sizeof buf);
    // The range checks come first so that buf is never indexed outside its bounds. The X fill
    // makes a missing NUL visible.
    if (length < 0 || length >= int(sizeof buf) || buf[length] != '\0')
        return "<bad answer>";
    return std::string(buf, length);
}

class PluginIdentity : public ::testing::TestWithParam<Identity> {};

TEST_P(PluginIdentity, LoadsWithAllFiveEntries)
{
    const SusiePlugin &p = plugin(GetParam().fileName);
    // If the library loads but lacks an entry, the text after the path is empty, because plugin()
    // records load errors only.
    EXPECT_TRUE(p.loaded()) << p.path.toStdString() << ": " << p.loadError.toStdString();
}

TEST_P(PluginIdentity, AnswersInfoNumbersZeroToThree)
{
    const SusiePlugin &p = plugin(GetParam().fileName);
    ASSERT_TRUE(p.loaded());
    EXPECT_EQ(answer(p, 0), "00IN");
    // With a start position of 0, rfind can match only at the very beginning, so this is a "starts
    // with" test that leaves the version number open.
    EXPECT_EQ(answer(p, 1).rfind(std::string(GetParam().fileName) + " version ", 0), 0u) << answer(p, 1);
    EXPECT_EQ(answer(p, 2), GetParam().extensions);
    EXPECT_EQ(answer(p, 3), GetParam().formatName);
}

TEST_P(PluginIdentity, HasNoFurtherExtensionLists)
{
    const SusiePlugin &p = plugin(GetParam().fileName);
    ASSERT_TRUE(p.loaded());
    char buf[100] = "untouched";
    // Numbers outside 0 to 3 must return 0 and leave the buffer alone, which the text put there
    // beforehand proves.
    for (int infono : {4, 5, 6, -1})
        EXPECT_EQ(p.getPluginInfo(infono, buf, sizeof buf), 0) << infono;
    EXPECT_STREQ(buf, "untouched");
}

TEST_P(PluginIdentity, NeverWritesPastTheBuffer)
{
    const SusiePlugin &p = plugin(GetParam().fileName);
    ASSERT_TRUE(p.loaded());
    char buf[8];
    std::memset(buf, 'X', sizeof buf);
    // Two bytes of room give a cut text, "00", and no NUL. The X behind it shows that writing
    // stopped at the limit.
    EXPECT_EQ(p.getPluginInfo(0, buf, 2), 2);
    EXPECT_EQ(std::string(buf, 3), "00X");

    std::memset(buf, 'X', sizeof buf);
    EXPECT_EQ(p.getPluginInfo(0, buf, 4), 4); // exactly the text, no room for the NUL
    EXPECT_EQ(std::string(buf, 5), "00INX");

    std::memset(buf, 'X', sizeof buf);
    EXPECT_EQ(p.getPluginInfo(0, buf, 5), 4);
    // The expected text contains a NUL, so its length is given; without it the string would end
    // after "00IN". The NUL is written when there is room but is not counted in the result.
    EXPECT_EQ(std::string(buf, 6), std::string("00IN\0X", 6));

    // No room and no buffer both count as nothing written.
    EXPECT_EQ(p.getPluginInfo(0, buf, 0), 0);
    EXPECT_EQ(p.getPluginInfo(0, nullptr, 100), 0);
}

// The library must export the five entries and nothing else: whatever else is visible could bind
// to the program's own symbols or to another plug-in's.
TEST_P(PluginIdentity, ExportsExactlyTheFiveEntries)
{
    const QString nm = QStandardPaths::findExecutable(QStringLiteral("nm"));
    if (nm.isEmpty())
        GTEST_SKIP() << "nm is not installed";
    QProcess process;
    // -D lists the dynamic symbol table, which is what the loader sees, and --defined-only drops
    // the symbols the library merely imports.
    process.start(nm, {QStringLiteral("-D"), QStringLiteral("--defined-only"), QStringLiteral("--format=just-symbols"),
                       plugin(GetParam().fileName).path});
    // Also false when nm could not be started, so the output below is read only after a finished
    // run.
    ASSERT_TRUE(process.waitForFinished(10000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QStringList symbols = QString::fromLatin1(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Sorting makes the comparison independent of the order nm prints; the expected list is
    // alphabetical.
    symbols.sort();
    EXPECT_EQ(symbols.join(' ').toStdString(), "GetPicture GetPictureInfo GetPluginInfo GetPreview IsSupported");
}

INSTANTIATE_TEST_SUITE_P(Susie, PluginIdentity, ::testing::ValuesIn(kIdentities),
                         [](const auto &info) { return std::string(info.param.formatName); });

// The three flags are the answers expected from the JPEG, GIF and TIFF plug-ins. The head may not
// be longer than SUSIE_SNIFF_SIZE, since it is copied into a buffer of that size.
struct Sniff {
    const char *name;
    std::vector<unsigned char> head;
    bool jpeg, gif, tiff;
};

const Sniff kSniffs[] = {
    {"JfifJpeg", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F'}, true, false, false},
    {"ExifJpeg", {0xFF, 0xD8, 0xFF, 0xE1}, true, false, false},
    {"SoiWithoutMarker", {0xFF, 0xD8, 0x00, 0xE0}, false, false, false},
    {"Gif87a", {'G', 'I', 'F', '8', '7', 'a'}, false, true, false},
    {"Gif89a", {'G', 'I', 'F', '8', '9', 'a'}, false, true, false},
    {"UnknownGifVersion", {'G', 'I', 'F', '8', '8', 'a'}, false, false, false},
    {"LittleEndianTiff", {'I', 'I', '*', 0}, false, false, true},
    {"BigEndianTiff", {'M', 'M', 0, '*'}, false, false, true},
    {"LittleEndianBigTiff", {'I', 'I', '+', 0}, false, false, true},
    {"MixedByteOrderMarks", {'I', 'M', '*', 0}, false, false, false},
    {"Png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, false, false, false},
    {"Zeros", {}, false, false, false},
};

class Sniffing : public ::testing::TestWithParam<Sniff> {};

TEST_P(Sniffing, ClaimsOnlyItsOwnFormat)
{
    for (const char *fileName : {"IFJPEG.SPI", "IFGIF.SPI", "IFTIFF.SPI"})
        ASSERT_TRUE(plugin(fileName).loaded()) << fileName;
    // Always a full-size buffer, with zeros after the head, so a plug-in may look at any byte of
    // it.
    std::vector<unsigned char> dw(SUSIE_SNIFF_SIZE, 0);
    std::copy(GetParam().head.begin(), GetParam().head.end(), dw.begin());
    // The name is never opened: a file that does not exist must not matter.
    const char *name = "/nonexistent/picture";
    // Compared with 0 first, because any non-zero answer counts as a claim.
    EXPECT_EQ(plugin("IFJPEG.SPI").isSupported(name, dw.data()) != 0, GetParam().jpeg);
    EXPECT_EQ(plugin("IFGIF.SPI").isSupported(name, dw.data()) != 0, GetParam().gif);
    EXPECT_EQ(plugin("IFTIFF.SPI").isSupported(name, dw.data()) != 0, GetParam().tiff);
}

INSTANTIATE_TEST_SUITE_P(Susie, Sniffing, ::testing::ValuesIn(kSniffs),
                         [](const auto &info) { return std::string(info.param.name); });

}
