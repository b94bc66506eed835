// Damaged, hostile and foreign input, bad arguments and cancellation: every one ends in a result
// code with no handles left behind, never in a crash, a hang or a huge allocation.
#include "HeapPattern.h"
#include "SusiePlugin.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace susietest;

namespace {

// Gives the plug-ins input they must refuse or survive, and checks the result code together with
// the two output handles. Each test gets its plug-in through loadedPlugin and asserts that it
// loaded before calling into it. Fixtures are used as they are, cut short, with their size fields
// overwritten or with bytes replaced. Where the outcome is known, expectFailure checks it; where
// damage may still leave a decodable picture, expectConsistent accepts success or failure but no
// mixture. The progress tests pass a ProgressLog's address through the callback's data argument.
const SusiePlugin &loadedPlugin(const char *fileName)
{
    const SusiePlugin &p = plugin(fileName);
    // ADD_FAILURE marks the test as failed but does not end it, and the reference is returned
    // either way. Callers therefore need their own ASSERT_TRUE(p.loaded()) before they call one of
    // its functions.
    if (!p.loaded())
        ADD_FAILURE() << fileName << " did not load: " << p.loadError.toStdString();
    return p;
}

// GoogleTest takes only letters, digits and underscores in parameter names, so "gif/truncated.gif"
// becomes "gif_truncated_gif".
std::string safeName(std::string name)
{
    // isalnum is undefined for negative values other than EOF, hence the cast where char is
    // signed.
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// A refused call must leave both handles null as well as give the right code; otherwise the host
// would be left with memory to free after a failure.
void expectFailure(const Decoded &decoded, int expected)
{
    EXPECT_EQ(decoded.result, expected);
    EXPECT_EQ(decoded.info, nullptr);
    EXPECT_EQ(decoded.bits, nullptr);
}

struct Damaged {
    const char *plugin;
    const char *fixture;
    int result;
};

const Damaged kDamaged[] = {
    {"IFGIF.SPI", "gif/truncated.gif", SUSIE_BROKEN_DATA},
    {"IFTIFF.SPI", "tiff/truncated.tif", SUSIE_BROKEN_DATA},
    {"IFTIFF.SPI", "tiff/truncated_strip.tif", SUSIE_BROKEN_DATA},
    // More than the pixel cap: refused before anything is allocated.
    {"IFTIFF.SPI", "tiff/huge_area.tif", SUSIE_OUT_OF_MEMORY},
    {"IFTIFF.SPI", "tiff/huge_side.tif", SUSIE_BROKEN_DATA},
    // Another plug-in's format.
    {"IFJPEG.SPI", "gif/full_screen.gif", SUSIE_UNKNOWN_FORMAT},
    {"IFGIF.SPI", "tiff/rgb8.tif", SUSIE_UNKNOWN_FORMAT},
    {"IFTIFF.SPI", "jpeg/colour_baseline.jpg", SUSIE_UNKNOWN_FORMAT},
};

class DamagedFile : public ::testing::TestWithParam<Damaged> {};

// The table has one result per row, so a plug-in must judge the same bytes alike whether it reads
// the file itself or gets them in memory.
TEST_P(DamagedFile, FailsWithItsResultFromFileAndMemory)
{
    const SusiePlugin &p = loadedPlugin(GetParam().plugin);
    ASSERT_TRUE(p.loaded());
    for (Input input : {Input::File, Input::Memory}) {
        SCOPED_TRACE(input == Input::File ? "file" : "memory");
        expectFailure(*decode(p.getPicture, GetParam().fixture, input), GetParam().result);
    }
}

// The plug-in is part of the name because the foreign-format rows are about the pairing:
// "gif_full_screen_gif_IFJPEG_SPI".
INSTANTIATE_TEST_SUITE_P(Susie, DamagedFile, ::testing::ValuesIn(kDamaged),
                         [](const auto &info) { return safeName(info.param.fixture) + "_" + safeName(info.param.plugin); });

TEST(SusieInfo, OfHugePicturesIsReportedButNotDecoded)
{
    const SusiePlugin &p = loadedPlugin("IFTIFF.SPI");
    ASSERT_TRUE(p.loaded());
    const QByteArray huge = readFixture("tiff/huge_area.tif");
    PictureInfo info{};
    // 60000 x 60000 is 3.6 billion pixels, too many for a signed 32-bit int. The info call still
    // succeeds because it reports the sides without needing room for the pixels.
    ASSERT_EQ(p.getPictureInfo(huge.constData(), long(huge.size()), SUSIE_INPUT_MEMORY, &info), SUSIE_SUCCESS);
    EXPECT_EQ(info.width, 60000);
    EXPECT_EQ(info.height, 60000);

    const QByteArray tooWide = readFixture("tiff/huge_side.tif");
    // Here the info call already refuses, with the same code that getPicture gives for this
    // fixture in kDamaged.
    EXPECT_EQ(p.getPictureInfo(tooWide.constData(), long(tooWide.size()), SUSIE_INPUT_MEMORY, &info), SUSIE_BROKEN_DATA);
}

// Writes a 16-bit width and height into a copy of bytes.
QByteArray withSize(QByteArray bytes, qsizetype widthAt, qsizetype heightAt, std::uint16_t side, bool bigEndian)
{
    // Puts the high byte first for big-endian: 65500 is 0xFFDC, stored as FF DC, or as DC FF for
    // little-endian. The array was taken by value, so the caller's copy keeps its size fields.
    const auto put = [&](qsizetype at, std::uint16_t value) {
        bytes[at + (bigEndian ? 0 : 1)] = char(value >> 8);
        bytes[at + (bigEndian ? 1 : 0)] = char(value & 0xFF);
    };
    put(widthAt, side);
    put(heightAt, side);
    return bytes;
}

TEST(SusieHostileSize, JpegFrameOfFourGigapixelsIsRefusedAtFullSize)
{
    const SusiePlugin &p = loadedPlugin("IFJPEG.SPI");
    ASSERT_TRUE(p.loaded());
    const QByteArray original = readFixture("jpeg/colour_baseline.jpg");
    const qsizetype frame = original.indexOf(QByteArray("\xFF\xC0", 2));
    // indexOf gives -1 when the marker is missing; the offsets added to it below would then
    // overwrite unrelated bytes.
    ASSERT_GT(frame, 0);
    // SOF0: marker, length (2), precision (1), height (2), width (2); libjpeg takes up to 65500.
    // Without its end marker the data runs out instead of being padded to the claimed size.
    const QByteArray hostile = withSize(original.chopped(2), frame + 7, frame + 5, 65500, true);
    PictureInfo info{};
    ASSERT_EQ(p.getPictureInfo(hostile.constData(), long(hostile.size()), SUSIE_INPUT_MEMORY, &info), SUSIE_SUCCESS);
    EXPECT_EQ(info.width, 65500);
    // 65500 x 65500 is 4,290,250,000 pixels, over the cap, although the header alone was
    // acceptable to getPictureInfo.
    expectFailure(*decodeBytes(p.getPicture, hostile), SUSIE_OUT_OF_MEMORY);
    // A quarter of each side is within the cap; the data then runs out after a few rows, and the
    // rest of the picture is grey.
    const auto preview = decodeBytes(p.getPreview, hostile);
    ASSERT_EQ(preview->result, SUSIE_SUCCESS);
    // 65500 / 4 is exactly 16375, so no rounding is involved.
    EXPECT_EQ(preview->header().biWidth, 16375);
    // The DIB is stored bottom-up, so its first byte belongs to the last picture row, which the
    // cut data never reached. It must hold the grey fill and not whatever was in the memory.
    const auto *firstRowFromTheBottom = static_cast<const unsigned char *>(preview->bits);
    EXPECT_EQ(firstRowFromTheBottom[0], 128);
}

TEST(SusieHostileSize, GifScreenOfFourGigapixelsIsRefused)
{
    const SusiePlugin &p = loadedPlugin("IFGIF.SPI");
    ASSERT_TRUE(p.loaded());
    // The logical screen's width and height follow the 6-byte signature, little-endian.
    const QByteArray hostile = withSize(readFixture("gif/framed.gif"), 6, 8, 65535, false);
    // 65535 x 65535 is 4,294,836,225 pixels, just under 2^32. Only the four size bytes differ from
    // a fixture that decodes.
    expectFailure(*decodeBytes(p.getPicture, hostile), SUSIE_OUT_OF_MEMORY);
}

TEST(SusieArguments, ProblemsWithTheInputHaveTheirOwnResults)
{
    const QByteArray missing = QFile::encodeName(fixturePath("jpeg/does_not_exist.jpg"));
    const QByteArray folder = QFile::encodeName(fixturePath("jpeg"));
    const QByteArray real = QFile::encodeName(fixturePath("jpeg/colour_baseline.jpg"));
    const long size = long(QFile(fixturePath("jpeg/colour_baseline.jpg")).size());
    const SusiePlugin &p = loadedPlugin("IFJPEG.SPI");
    ASSERT_TRUE(p.loaded());

    // len is an offset into the file for file input but the number of bytes for memory input, so
    // the same argument is tested with two meanings below.
    const auto picture = [&](const char *buf, long len, unsigned int flag) {
        auto decoded = std::make_unique<Decoded>();
        decoded->result = p.getPicture(buf, len, flag, &decoded->info, &decoded->bits, nullptr, 0);
        return decoded;
    };
    expectFailure(*picture(missing.constData(), 0, SUSIE_INPUT_FILE), SUSIE_FILE_READ_ERROR);
    expectFailure(*picture(folder.constData(), 0, SUSIE_INPUT_FILE), SUSIE_FILE_READ_ERROR);
    // One byte past the end is a read error, while an offset of exactly the file's size, further
    // down, can be reached and just finds no data.
    expectFailure(*picture(real.constData(), size + 1, SUSIE_INPUT_FILE), SUSIE_FILE_READ_ERROR);
    expectFailure(*picture(real.constData(), -1, SUSIE_INPUT_FILE), SUSIE_FILE_READ_ERROR);
    // An offset at the very end leaves nothing to recognise.
    expectFailure(*picture(real.constData(), size, SUSIE_INPUT_FILE), SUSIE_UNKNOWN_FORMAT);
    // The buffer is the path's text, but with a length of 0 there is nothing in it to recognise.
    expectFailure(*picture(real.constData(), 0, SUSIE_INPUT_MEMORY), SUSIE_UNKNOWN_FORMAT);
    expectFailure(*picture(nullptr, 100, SUSIE_INPUT_MEMORY), SUSIE_MEMORY_ERROR);

    // The file is good here; the missing output pointers alone cause the refusal.
    EXPECT_EQ(p.getPicture(real.constData(), 0, SUSIE_INPUT_FILE, nullptr, nullptr, nullptr, 0), SUSIE_MEMORY_ERROR);
    EXPECT_EQ(p.getPictureInfo(real.constData(), 0, SUSIE_INPUT_FILE, nullptr), SUSIE_MEMORY_ERROR);
    PictureInfo info{};
    EXPECT_EQ(p.getPictureInfo(missing.constData(), 0, SUSIE_INPUT_FILE, &info), SUSIE_FILE_READ_ERROR);
}

struct Sample {
    const char *plugin;
    const char *fixture;
};

// Shared by the cut, corrupt and progress suites. A new entry must decode successfully when whole,
// as two of their tests assert that.
const Sample kSamples[] = {
    {"IFJPEG.SPI", "jpeg/colour_baseline.jpg"}, {"IFJPEG.SPI", "jpeg/colour_progressive.jpg"},
    {"IFJPEG.SPI", "jpeg/cmyk.jpg"},            {"IFGIF.SPI", "gif/full_screen_interlaced.gif"},
    {"IFGIF.SPI", "gif/framed.gif"},            {"IFTIFF.SPI", "tiff/rgb8_tiled_lzw.tif"},
    {"IFTIFF.SPI", "tiff/palette4_lzw.tif"},    {"IFTIFF.SPI", "tiff/rgba8_lzw.tif"},
};

// Either a complete, well-formed picture or a failure without handles.
void expectConsistent(const Decoded &decoded)
{
    if (decoded.result != SUSIE_SUCCESS) {
        EXPECT_EQ(decoded.info, nullptr);
        EXPECT_EQ(decoded.bits, nullptr);
        return;
    }
    // These must be fatal, since header() below is only meaningful with a handle. They end this
    // helper, not the calling test.
    ASSERT_NE(decoded.info, nullptr);
    ASSERT_NE(decoded.bits, nullptr);
    EXPECT_GT(decoded.header().biWidth, 0);
    EXPECT_GT(decoded.header().biHeight, 0);
}

class DamagedCopies : public ::testing::TestWithParam<Sample> {};

TEST_P(DamagedCopies, CutAnywhereFailCleanly)
{
    const SusiePlugin &p = loadedPlugin(GetParam().plugin);
    ASSERT_TRUE(p.loaded());
    const QByteArray whole = readFixture(GetParam().fixture);
    ASSERT_FALSE(whole.isEmpty());
    // The lengths run 1, 8, 15 and so on. An odd step makes the cuts fall at changing alignments,
    // and the whole file is left out.
    for (qsizetype length = 1; length < whole.size(); length += 7) {
        SCOPED_TRACE(length);
        const QByteArray cut = whole.left(length);
        PictureInfo info{};
        // The result is ignored on purpose: a cut behind the header may still give a valid size,
        // so the call only has to return.
        p.getPictureInfo(cut.constData(), long(cut.size()), SUSIE_INPUT_MEMORY, &info);
        expectConsistent(*decodeBytes(p.getPicture, cut));
        expectConsistent(*decodeBytes(p.getPreview, cut));
    }
}

// The handles of a cut copy hold the same bytes whatever memory held before: a decoder that
// stops early must not hand over what it did not write.
TEST_P(DamagedCopies, CutCopiesGiveTheSameBitsEveryTime)
{
    const SusiePlugin &p = loadedPlugin(GetParam().plugin);
    ASSERT_TRUE(p.loaded());
    const QByteArray whole = readFixture(GetParam().fixture);
    ASSERT_FALSE(whole.isEmpty());
    const auto full = decodeBytes(p.getPicture, whole);
    ASSERT_EQ(full->result, SUSIE_SUCCESS);
    // The whole picture's bits give HeapPattern its size, which is why the uncut file has to
    // decode first.
    const std::size_t bitsBytes = full->header().biSizeImage;
    const auto bytesOf = [](const Decoded &d) {
        // Failures compare as empty arrays, so the result codes are compared separately.
        if (d.result != SUSIE_SUCCESS || !d.info || !d.bits)
            return QByteArray();
        const SusieBitmapInfoHeader &h = d.header();
        // The info handle holds the header and then 4 bytes for each colour: a 40-byte header with
        // 256 colours makes 1064 bytes.
        return QByteArray(static_cast<const char *>(d.info), qsizetype(sizeof h + 4 * h.biClrUsed))
               + QByteArray(static_cast<const char *>(d.bits), qsizetype(h.biSizeImage));
    };
    for (qsizetype length = 1; length < whole.size(); length += 5) {
        SCOPED_TRACE(length);
        const QByteArray cut = whole.left(length);
        for (SusieGetPictureFunction entry : {p.getPicture, p.getPreview}) {
            const auto decoded = [&](unsigned char fill) {
                // The pattern is destroyed only after decodeBytes has returned, so it is in place
                // for the whole decode.
                lv::test::HeapPattern pattern(fill, bitsBytes);
                return decodeBytes(entry, cut);
            };
            // 0x5a and 0xa5 are bitwise opposites, so a byte left unwritten and still holding the
            // fill differs between the two runs.
            const auto first = decoded(0x5a), second = decoded(0xa5);
            EXPECT_EQ(first->result, second->result);
            EXPECT_EQ(bytesOf(*first), bytesOf(*second));
        }
    }
}

TEST_P(DamagedCopies, CorruptBytesFailCleanly)
{
    const SusiePlugin &p = loadedPlugin(GetParam().plugin);
    ASSERT_TRUE(p.loaded());
    const QByteArray whole = readFixture(GetParam().fixture);
    // An empty fixture would make the modulo below divide by zero.
    ASSERT_FALSE(whole.isEmpty());
    // A fixed seed gives the same damage in each run, so a failing round can be repeated. The seed
    // must not be 0, because shifts and xors would then yield nothing but 0.
    std::uint32_t state = 2463534242u;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    for (int round = 0; round < 150; ++round) {
        QByteArray damaged = whole;
        // Rounds 0 to 3 make 1 to 4 hits, then the count starts again. A hit may repeat a position
        // or write the value already there, so a damaged copy can still be a good picture.
        for (int hits = 1 + round % 4; hits > 0; --hits)
            damaged[next() % damaged.size()] = char(next());
        SCOPED_TRACE(round);
        PictureInfo info{};
        p.getPictureInfo(damaged.constData(), long(damaged.size()), SUSIE_INPUT_MEMORY, &info);
        expectConsistent(*decodeBytes(p.getPicture, damaged));
    }
}

INSTANTIATE_TEST_SUITE_P(Susie, DamagedCopies, ::testing::ValuesIn(kSamples),
                         [](const auto &info) { return safeName(info.param.fixture); });

struct ProgressLog {
    std::vector<std::pair<int, int>> calls;
    // Counted from 0, so 0 cancels at the first report.
    int cancelOnCall = -1; // -1: never
};

int recordProgress(int done, int total, long data)
{
    // The address travels as a plain number, so the log must outlive the decode that reports to
    // it.
    auto *log = reinterpret_cast<ProgressLog *>(data);
    log->calls.emplace_back(done, total);
    // The call has just been added, so its index is size - 1: with cancelOnCall 1, the second call
    // makes the size 2 and returns 1, which asks for a stop. An index is never -1, so the default
    // lets the decode finish.
    return int(log->calls.size()) - 1 == log->cancelOnCall ? 1 : 0;
}

class Progressing : public ::testing::TestWithParam<Sample> {};

TEST_P(Progressing, ReportsFromStartToEnd)
{
    const SusiePlugin &p = loadedPlugin(GetParam().plugin);
    ASSERT_TRUE(p.loaded());
    ProgressLog log;
    const auto decoded = decode(p.getPicture, GetParam().fixture, Input::File, recordProgress,
                                reinterpret_cast<long>(&log));
    ASSERT_EQ(decoded->result, SUSIE_SUCCESS);
    // At least a report at the start and one at the end; with fewer, the comparisons below would
    // prove little.
    ASSERT_GE(log.calls.size(), 2u);
    EXPECT_EQ(log.calls.front().first, 0);
    EXPECT_EQ(log.calls.back().first, log.calls.back().second);
    for (size_t i = 1; i < log.calls.size(); ++i) {
        // Repeating a value is allowed, going back is not.
        EXPECT_GE(log.calls[i].first, log.calls[i - 1].first);
        EXPECT_LE(log.calls[i].first, log.calls[i].second);
    }
}

TEST_P(Progressing, StopsWhenTheCallbackSaysSo)
{
    const SusiePlugin &p = loadedPlugin(GetParam().plugin);
    ASSERT_TRUE(p.loaded());
    for (int cancelOn : {0, 1}) {
        SCOPED_TRACE(cancelOn);
        ProgressLog log;
        log.cancelOnCall = cancelOn;
        const auto decoded = decode(p.getPicture, GetParam().fixture, Input::Memory, recordProgress,
                                    reinterpret_cast<long>(&log));
        expectFailure(*decoded, SUSIE_CANCELLED);
        // Cancelling at index 0 must leave one call and at index 1 two, so not even a closing
        // report may follow the refusal.
        EXPECT_EQ(log.calls.size(), size_t(cancelOn + 1)) << "went on after being told to stop";
    }
}

INSTANTIATE_TEST_SUITE_P(Susie, Progressing, ::testing::ValuesIn(kSamples),
                         [](const auto &info) { return safeName(info.param.fixture); });

}
