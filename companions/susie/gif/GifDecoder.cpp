/*
 * Reads the first image of a GIF through giflib, either for its size and depth alone or as a whole
 * picture. Both entries put a GifReader over the source and walk the records up to the first image
 * descriptor, which leaves giflib standing at the pixel data. A decode then checks the sizes,
 * allocates a picture of 8-bit indices, sets its palette, fills the canvas and lays the rows over
 * it, in that order. Without a transparent colour those indices are the result; with one they are
 * an intermediate step that is expanded to 32 bits.
 */
#include "gif/GifDecoder.h"

#include "common/DibImage.h"
#include "common/PictureLimits.h"
#include "common/PictureSource.h"
#include "common/Progress.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace susie::gif {

namespace {

// giflib's input callback; UserData is the source that GifReader gave to DGifOpen. giflib takes a
// count lower than it asked for as a read error, so a file cut short needs no handling here.
int readFromSource(GifFileType *gif, GifByteType *into, int count)
{
    if (count <= 0)
        return 0;
    return static_cast<int>(static_cast<PictureSource *>(gif->UserData)->read(into, static_cast<std::size_t>(count)));
}

int resultForGifError(int error)
{
    switch (error) {
    case D_GIF_ERR_NOT_GIF_FILE:
        return SUSIE_UNKNOWN_FORMAT;
    case D_GIF_ERR_NOT_ENOUGH_MEM:
        return SUSIE_OUT_OF_MEMORY;
    default:
        return SUSIE_BROKEN_DATA;
    }
}

class GifReader {
public:
    // giflib keeps the address of source and reads from it on demand, so the source must outlive
    // the reader.
    explicit GifReader(PictureSource &source) : m_gif(DGifOpen(&source, readFromSource, &m_openError)) {}
    // A copy would close the same giflib handle a second time.
    GifReader(const GifReader &) = delete;
    GifReader &operator=(const GifReader &) = delete;
    ~GifReader()
    {
        if (m_gif)
            DGifCloseFile(m_gif, nullptr);
    }

    GifFileType *gif() const { return m_gif; }
    int openResult() const { return m_gif ? SUSIE_SUCCESS : resultForGifError(m_openError); }

private:
    // Must stay declared before m_gif: members are initialised in this order, and the 0 would
    // otherwise overwrite the error that DGifOpen has just stored.
    int m_openError = 0;
    GifFileType *m_gif;
};

// What the walk learns about the image. The colour map is borrowed from giflib and freed when the
// GifReader closes, so this must not be used after the reader is gone.
struct FirstImage {
    GifImageDesc placement{};
    const ColorMapObject *colours = nullptr;
    int transparentIndex = NO_TRANSPARENT_COLOR;
    int canvasWidth = 0;
    int canvasHeight = 0;
};

// Reads up to the first image descriptor, noting the graphic control block that goes with it.
int findFirstImage(GifFileType *gif, FirstImage &first)
{
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR)
            return SUSIE_BROKEN_DATA;
        if (record == IMAGE_DESC_RECORD_TYPE)
            break;
        if (record != EXTENSION_RECORD_TYPE)
            return SUSIE_BROKEN_DATA; // the trailer before any image, or garbage
        int code = 0;
        GifByteType *block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
            return SUSIE_BROKEN_DATA;
        // The first byte of a giflib block is its length, so the data starts one byte further on.
        // A control block that giflib can't parse is ignored rather than failing the picture, and
        // of several before the image the last valid one counts.
        if (code == GRAPHICS_EXT_FUNC_CODE && block) {
            GraphicsControlBlock control{};
            if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                first.transparentIndex = control.TransparentColor;
        }
        // An extension is a chain of blocks that ends with null. It has to be read to its end,
        // even when nothing in it matters, before giflib can find the next record.
        while (block) {
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
                return SUSIE_BROKEN_DATA;
        }
    }
    if (DGifGetImageDesc(gif) == GIF_ERROR)
        return resultForGifError(gif->Error);

    first.placement = gif->Image;
    // The image's own map wins over the global one. With neither, this stays null and setPalette
    // falls back to grey.
    first.colours = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
    // Some writers leave the logical screen at zero; the image then sets the canvas.
    first.canvasWidth = gif->SWidth > 0 ? gif->SWidth : first.placement.Left + first.placement.Width;
    // Each side is decided separately: a screen height of zero with an image at Top 5 and Height
    // 40 gives a canvas 45 high.
    first.canvasHeight = gif->SHeight > 0 ? gif->SHeight : first.placement.Top + first.placement.Height;
    return SUSIE_SUCCESS;
}

int openFirstImage(GifReader &reader, FirstImage &first)
{
    if (const int opened = reader.openResult(); opened != SUSIE_SUCCESS)
        return opened;
    return findFirstImage(reader.gif(), first);
}

// An image with an empty side passes here, since it has no rows to read; decodeGif then returns
// the bare canvas.
int checkSizes(const FirstImage &first)
{
    // The image's own size bounds the work of reading it, even where the canvas cuts it off.
    if (first.placement.Width > 0 && first.placement.Height > 0) {
        if (const int fits = checkPictureSize(first.placement.Width, first.placement.Height); fits != SUSIE_SUCCESS)
            return fits;
    }
    return checkPictureSize(first.canvasWidth, first.canvasHeight);
}

void setPalette(DibImage &image, const ColorMapObject *colours)
{
    // The picture must already have its 256 palette entries. Those beyond the map stay black: with
    // a map of 4 colours, a stray index from 4 to 255 still finds a defined entry.
    std::memset(image.palette(), 0, sizeof(SusieRgbQuad) * 256);
    if (!colours) {
        // Without any colour map the indices are taken as grey levels.
        image.setGreyPalette();
        return;
    }
    const int count = std::min(colours->ColorCount, 256);
    for (int i = 0; i < count; ++i) {
        const GifColorType &c = colours->Colors[i];
        image.palette()[i] = SusieRgbQuad{c.Blue, c.Green, c.Red, 0};
    }
}

// The order in which rows arrive: four passes for an interlaced image, one otherwise.
struct RowPass {
    int first;
    int step;
};
// Together the passes visit each row once. For a height of 10 they bring rows 0 and 8, then 4,
// then 2 and 6, then 1, 3, 5, 7 and 9.
constexpr RowPass kInterlacedPasses[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
constexpr RowPass kSequentialPass[] = {{0, 1}};

int readImageRows(GifFileType *gif, const FirstImage &first, Progress &progress, DibImage &image)
{
    const GifImageDesc &at = first.placement;
    std::vector<GifPixelType> row(static_cast<std::size_t>(at.Width));
    // Columns of the image that land on the canvas (positions in a GIF are never negative).
    const int visibleTo = std::min(at.Width, image.width() - at.Left);
    const bool interlaced = at.Interlace;
    const RowPass *passes = interlaced ? kInterlacedPasses : kSequentialPass;
    const int passCount = interlaced ? 4 : 1;

    int rowsRead = 0;
    if (progress.cancelled(0, at.Height))
        return SUSIE_CANCELLED;
    for (int p = 0; p < passCount; ++p) {
        for (int y = passes[p].first; y < at.Height; y += passes[p].step) {
            // Rows outside the canvas are read too, at the image's full width, because the
            // compressed data can only be decoded in sequence.
            if (DGifGetLine(gif, row.data(), at.Width) == GIF_ERROR)
                return SUSIE_BROKEN_DATA;
            const int canvasY = at.Top + y;
            if (canvasY >= 0 && canvasY < image.height()) {
                std::uint8_t *out = image.rowFromTop(canvasY);
                // On a canvas 100 wide, an image at Left 80 with Width 50 has a visibleTo of 20
                // and fills columns 80 to 99. At Left 120 it is negative and nothing is written.
                for (int x = 0; x < visibleTo; ++x) {
                    // Without a transparent colour the index is -1, which no pixel byte equals, so
                    // every visible pixel is stored.
                    if (row[x] != first.transparentIndex)
                        out[at.Left + x] = row[x];
                }
            }
            // Counts the rows read instead of passing y, which jumps back at each new pass of an
            // interlaced image.
            if (progress.cancelled(++rowsRead, at.Height))
                return SUSIE_CANCELLED;
        }
    }
    return SUSIE_SUCCESS;
}

// The indices made colours, the transparent index (and the canvas the image leaves uncovered,
// which holds it) fully transparent.
void expandWithAlpha(DibImage &indices, int transparentIndex, DibImage &image)
{
    // One lookup per pixel instead of rebuilding the colour. Red 255, green 128, blue 0 becomes
    // 0xFFFF8000, stored lowest byte first as 00 80 FF FF: blue, green, red, alpha. The
    // transparent entry is zero in all four bytes.
    std::uint32_t colours[256];
    for (int i = 0; i < 256; ++i) {
        const SusieRgbQuad &c = indices.palette()[i];
        colours[i] = i == transparentIndex ? 0u
                                           : (0xFF000000u | std::uint32_t(c.red) << 16 | std::uint32_t(c.green) << 8 | c.blue);
    }
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t *from = indices.rowFromTop(y);
        std::uint8_t *to = image.rowFromTop(y);
        for (int x = 0; x < image.width(); ++x, to += 4) {
            const std::uint32_t pixel = colours[from[x]];
            to[0] = static_cast<std::uint8_t>(pixel);
            to[1] = static_cast<std::uint8_t>(pixel >> 8);
            to[2] = static_cast<std::uint8_t>(pixel >> 16);
            to[3] = static_cast<std::uint8_t>(pixel >> 24);
        }
    }
}

}

int readGifInfo(PictureSource &source, PictureInfo &info)
{
    GifReader reader(source);
    FirstImage first;
    if (const int opened = openFirstImage(reader, first); opened != SUSIE_SUCCESS)
        return opened;
    // Too many pixels to decode is for GetPicture to say; a canvas no picture can have is broken.
    if (checkPictureSize(first.canvasWidth, first.canvasHeight) == SUSIE_BROKEN_DATA)
        return SUSIE_BROKEN_DATA;
    info.width = first.canvasWidth;
    info.height = first.canvasHeight;
    // The depth of the file's colour map, such as 4 for 16 colours, not that of the decoded
    // picture, which has 8 or 32 bits.
    info.colorDepth = static_cast<std::int16_t>(first.colours ? first.colours->BitsPerPixel : 8);
    return SUSIE_SUCCESS;
}

int decodeGif(PictureSource &source, Progress &progress, DibImage &image)
{
    GifReader reader(source);
    FirstImage first;
    if (const int opened = openFirstImage(reader, first); opened != SUSIE_SUCCESS)
        return opened;
    // Has to precede the allocation and the reading, as both grow with sizes taken straight from
    // the file.
    if (const int fits = checkSizes(first); fits != SUSIE_SUCCESS)
        return fits;
    const bool transparent = first.transparentIndex >= 0 && first.transparentIndex < 256;
    // A picture with a transparent colour is read as indices first and handed over with alpha.
    DibImage indexed;
    DibImage &indices = transparent ? indexed : image;
    if (const int allocated = indices.allocate(first.canvasWidth, first.canvasHeight, 8, 256); allocated != SUSIE_SUCCESS)
        return allocated;
    setPalette(indices, first.colours);
    // Without transparency the canvas shows the screen's background colour; with it, nothing.
    const int canvas = transparent ? first.transparentIndex : reader.gif()->SBackGroundColor;
    std::memset(indices.bits(), canvas, indices.stride() * static_cast<std::size_t>(indices.height()));
    // The fill above runs over whole rows, padding included, so the padding is cleared after it.
    // Reading the rows doesn't touch it again, as columns stop at the canvas width.
    indices.clearRowPadding(static_cast<std::size_t>(indices.width()));
    if (first.placement.Width > 0 && first.placement.Height > 0) {
        if (const int read = readImageRows(reader.gif(), first, progress, indices); read != SUSIE_SUCCESS)
            return read;
    }
    if (!transparent)
        return SUSIE_SUCCESS;
    // The larger picture is allocated only once all rows are in, so a broken or cancelled file
    // never costs that memory.
    if (const int allocated = image.allocateWithAlpha(first.canvasWidth, first.canvasHeight); allocated != SUSIE_SUCCESS)
        return allocated;
    expandWithAlpha(indices, first.transparentIndex, image);
    return SUSIE_SUCCESS;
}

}
