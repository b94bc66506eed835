// Thumbnails of large JPEG pictures come from the plug-in's quarter-size preview when the picture
// is more than four times the cell; a picture loaded for viewing is never reduced. Which tab
// shows, whether the grid is busy and full screen do not matter: only what the load is for.
#include "HostSandbox.h"

#include "forms/FrmPanel.h"
#include "forms/TabPanel.h"

#include <gtest/gtest.h>

namespace lv::test {
namespace {

const QRgb Olive = qRgb(128, 128, 0);

// The defaults describe a load that qualifies for a preview once a side of the picture exceeds 4 x
// 60 = 240 pixels; each case changes only what it is about.
struct Conditions {
    int cellSize = 60;
    int tab = 0;
    bool gridBusy = true;
    bool fullScreen = false;
    LoadPurpose purpose = LoadPurpose::GridCell;
};

class ReducedPreview : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sandbox.installFake(QStringLiteral("plain"), QStringLiteral("IFGIF.SPI"));
        sandbox.installFake(QStringLiteral("jpeg"), QStringLiteral("IFJPEG.SPI"));
        sandbox.start();
        // Discards whatever was logged up to here, so a test compares its own calls only.
        sandbox.takeCalls();
    }

    // Points the grid at entry 2 with an empty caption, the state in which a preview load may fill
    // the caption in. The function has to return void because ASSERT_EQ leaves it with a plain
    // return.
    void arrange(const Conditions &c)
    {
        App &app = sandbox.app();
        app.grid.CellSize = c.cellSize;
        app.grid.GridBusy = c.gridBusy;
        app.view.FullScreenOn = c.fullScreen;
        app.panel().SSTabPanel->setTab(c.tab);
        // Makes sure that the tab was really switched, since a refused change would turn the case
        // into another one.
        ASSERT_EQ(app.panel().SSTabPanel->Tab(), c.tab);
        app.list.PictList[2].SizeText.clear();
        app.grid.ThumbIndex = 2;
    }
    QString sizeText() { return sandbox.app().list.PictList[2].SizeText; }
    QSize loaded() { return sandbox.app().buffer.PicLoad.size(); }

    HostSandbox sandbox;
};

struct PreviewCase {
    const char *name;
    QSize picture;
    Conditions conditions;
    bool previewed;
    QSize loaded;
};

class PreviewConditions : public ReducedPreview, public ::testing::WithParamInterface<PreviewCase>
{
};

TEST_P(PreviewConditions, DecideBetweenPreviewAndWholePicture)
{
    const PreviewCase &c = GetParam();
    arrange(c.conditions);
    sandbox.host().SusieLoad(sandbox.fakePicture(QStringLiteral("p.fjp"), c.picture.width(), c.picture.height(), Olive),
                             c.conditions.purpose);
    const QStringList calls = sandbox.takeCalls();
    // The two entries exclude each other here: a successful preview makes GetPicture needless, and
    // a whole decode must not try the preview first.
    EXPECT_EQ(calls.contains(QStringLiteral("IFJPEG.SPI GetPreview 0")), c.previewed) << qPrintable(calls.join(u'|'));
    EXPECT_EQ(calls.contains(QStringLiteral("IFJPEG.SPI GetPicture 0")), !c.previewed) << qPrintable(calls.join(u'|'));
    EXPECT_EQ(loaded(), c.loaded);
    // The buffer takes the size of the image it holds, so a preview gives the reduced width.
    EXPECT_EQ(sandbox.app().buffer.Width, c.loaded.width() * sandbox.app().core.PixelTwipsX);
    // The caption keeps the size of the whole picture; without a preview the grid fills it later.
    const QString whole = QString::number(c.picture.width()) + QStringLiteral(" x ") + QString::number(c.picture.height());
    EXPECT_EQ(sizeText(), c.previewed ? whole : QString());
}

// The limit is strict and either side can pass it: with cells of 60, a side of 241 is reduced and
// one of 240 is not. The fake rounds up, so 241 x 10 becomes (241 + 3) / 4 = 61 by (10 + 3) / 4 =
// 3. SmallCell passes with 61 > 4 x 15 and gives 16 x 12.
INSTANTIATE_TEST_SUITE_P(
    SusieHost, PreviewConditions,
    ::testing::Values(PreviewCase{"Wide", {241, 10}, {}, true, {61, 3}},
                      PreviewCase{"Tall", {10, 241}, {}, true, {3, 61}},
                      PreviewCase{"ExactlyFourCells", {240, 240}, {}, false, {240, 240}},
                      PreviewCase{"SmallCell", {61, 45}, {15, 0, true, false}, true, {16, 12}},
                      PreviewCase{"TreeTab", {400, 300}, {60, 2, true, false}, true, {100, 75}},
                      // A picture named on the command line opens the picture tab over its folder's grid.
                      PreviewCase{"CellBehindThePictureTab", {400, 300}, {60, 1, true, false}, true, {100, 75}},
                      PreviewCase{"CellWhileGridIdle", {400, 300}, {60, 0, false, false}, true, {100, 75}},
                      PreviewCase{"CellInFullScreen", {400, 300}, {60, 0, true, true}, true, {100, 75}},
                      PreviewCase{"ViewingOnThePictureTab", {400, 300}, {60, 1, false, false, LoadPurpose::Viewing}, false, {400, 300}},
                      PreviewCase{"ViewingWhileTheGridDraws", {400, 300}, {60, 0, true, false, LoadPurpose::Viewing}, false, {400, 300}},
                      PreviewCase{"ViewingFullScreen", {400, 300}, {60, 0, true, true, LoadPurpose::Viewing}, false, {400, 300}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ReducedPreview, KnownSizeTextIsKept)
{
    arrange({});
    sandbox.app().list.PictList[2].SizeText = QStringLiteral("1 x 1");
    // The preview is used, as 500 exceeds 240, but a caption that already has text is not
    // overwritten with 500 x 20.
    sandbox.host().SusieLoad(sandbox.fakePicture(QStringLiteral("p.fjp"), 500, 20, Olive), LoadPurpose::GridCell);
    EXPECT_EQ(loaded(), QSize(125, 5));
    EXPECT_EQ(sizeText(), QStringLiteral("1 x 1"));
}

TEST_F(ReducedPreview, FailedPreviewFallsBackToTheWholePicture)
{
    arrange({});
    constexpr int PreviewFails = 1;
    // The flag makes the fake's GetPreview answer SUSIE_NOT_IMPLEMENTED. The p.jpeg name reaches
    // the same plug-in through the extension that the host adds.
    sandbox.host().SusieLoad(sandbox.fakePicture(QStringLiteral("p.jpeg"), 300, 20, Olive, PreviewFails), LoadPurpose::GridCell);
    // The order matters: the size is asked first to decide on the preview, and GetPicture follows
    // only after the preview failed.
    EXPECT_EQ(sandbox.takeCalls(),
              QStringList({"IFJPEG.SPI GetPictureInfo 0", "IFJPEG.SPI GetPreview 0", "IFJPEG.SPI GetPicture 0"}));
    EXPECT_EQ(loaded(), QSize(300, 20));
    // The caption is written for a successful preview only, so the fallback leaves it empty.
    EXPECT_TRUE(sizeText().isEmpty());
}

TEST_F(ReducedPreview, PreviewBehindAHeaderUsesTheSecondOffset)
{
    arrange({});
    // At offset 0 the fake finds filler and refuses, so the host asks again at 128. The preview
    // has to use the offset that worked, or it would fail on the filler.
    sandbox.host().SusieLoad(sandbox.fakePicture(QStringLiteral("p.fjp"), 300, 20, Olive, 0, 128), LoadPurpose::GridCell);
    EXPECT_EQ(sandbox.takeCalls(),
              QStringList({"IFJPEG.SPI GetPictureInfo 0", "IFJPEG.SPI GetPictureInfo 128", "IFJPEG.SPI GetPreview 128"}));
    EXPECT_EQ(loaded(), QSize(75, 5));
}

TEST_F(ReducedPreview, OtherPluginsAlwaysDecodeTheWholePicture)
{
    arrange({});
    // At 300 pixels the width is over the limit and this fake exports GetPreview too, so only the
    // choice of plug-in rules the preview out.
    sandbox.host().SusieLoad(sandbox.fakePicture(QStringLiteral("p.fak"), 300, 20, Olive), LoadPurpose::GridCell);
    EXPECT_EQ(sandbox.takeCalls(), QStringList({"IFGIF.SPI GetPictureInfo 0", "IFGIF.SPI GetPicture 0"}));
    EXPECT_EQ(loaded(), QSize(300, 20));
    EXPECT_TRUE(sizeText().isEmpty());
}

} // namespace
} // namespace lv::test
