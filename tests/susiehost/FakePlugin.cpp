// A Susie picture plug-in that misbehaves on purpose, built in several variants (see CMakeLists.txt)
// and copied into a test's AppDir under the file names the host probes.
//
// Its picture format, found at the offset the host passes:
//   "FAKE", int32 width, int32 height (little-endian), uint8 red, green, blue, uint8 flags
// GetPicture returns a 24-bit bitmap of width x height in that colour; GetPreview one of a quarter
// of the size, rounded up, unless flag bit 0 asks it to fail. Flag bit 1 makes the bitmap's header
// claim eight times the rows that its block holds. Flag bit 2 makes GetPictureInfo report twice
// the width and height, flag bit 3 a size of 16385 x 16385, whatever the bitmap is.
//
// Every call is appended to the file named by SUSIEHOST_FAKE_LOG as "<file name> <entry> <len>".
#include "platform/SusiePluginApi.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// The answers of the variant being built.
#if defined(FAKE_AS_JPEGV6)
#define FAKE_EXTENSIONS "*.JPG;*.JFIF"
#define FAKE_FORMAT "JPEG V6"
#define FAKE_COUNTS_NUL
#elif defined(FAKE_AS_JPEG)
#define FAKE_EXTENSIONS "*.fjp"
#define FAKE_FORMAT "Fake JPEG"
#elif defined(FAKE_MANY_EXTENSIONS)
// 25 extensions in 99 bytes: the whole list fits the host's 100-byte buffer.
#define FAKE_EXTENSIONS "*.a;*.b;*.c;*.d;*.e;*.f;*.g;*.h;*.i;*.j;*.k;*.l;*.m;*.n;*.o;*.p;*.q;*.r;*.s;*.t;*.u;*.v;*.w;*.x;*.y"
#define FAKE_FORMAT "Many"
#else
#define FAKE_EXTENSIONS "*.fak;*.mag"
#define FAKE_FORMAT "Fake format"
#endif

namespace {

constexpr unsigned char Magic[4] = {'F', 'A', 'K', 'E'};
constexpr int FailPreview = 1;
constexpr int LyingHeader = 2;
constexpr int InfoTwiceTheSize = 4;
constexpr int InfoBeyondTheCap = 8;
constexpr int BeyondTheCapSide = 16385; // its square is just over 2^28 pixels

struct FakePicture {
    int width = 0;
    int height = 0;
    unsigned char rgb[3] = {};
    int flags = 0;
};

// The name this copy was loaded under, so that the log tells the copies apart.
std::string ownFileName()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void *>(&ownFileName), &info) || !info.dli_fname)
        return "?";
    const std::string path = info.dli_fname;
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void logCall(const char *entry, long len)
{
    const char *log = std::getenv("SUSIEHOST_FAKE_LOG");
    if (!log || !*log)
        return;
    if (FILE *f = std::fopen(log, "a")) {
        std::fprintf(f, "%s %s %ld\n", ownFileName().c_str(), entry, len);
        std::fclose(f);
    }
}

int readPicture(const char *buf, long len, unsigned int flag, FakePicture &picture)
{
    if ((flag & SUSIE_INPUT_MASK) != SUSIE_INPUT_FILE || !buf || len < 0)
        return SUSIE_NOT_IMPLEMENTED;
    FILE *f = std::fopen(buf, "rb");
    if (!f)
        return SUSIE_FILE_READ_ERROR;
    unsigned char head[16] = {};
    const bool read = std::fseek(f, len, SEEK_SET) == 0 && std::fread(head, 1, sizeof head, f) == sizeof head;
    std::fclose(f);
    if (!read || std::memcmp(head, Magic, sizeof Magic) != 0)
        return SUSIE_UNKNOWN_FORMAT;
    std::memcpy(&picture.width, head + 4, 4);
    std::memcpy(&picture.height, head + 8, 4);
    std::memcpy(picture.rgb, head + 12, 3);
    picture.flags = head[15];
    if (picture.width <= 0 || picture.height <= 0 || picture.width > 10000 || picture.height > 10000)
        return SUSIE_BROKEN_DATA;
    return SUSIE_SUCCESS;
}

int makeBitmap(int width, int height, const unsigned char rgb[3], bool lying, void **pHBInfo, void **pHBm)
{
    const size_t stride = (size_t(width) * 3 + 3) & ~size_t(3);
    auto *info = static_cast<SusieBitmapInfoHeader *>(std::calloc(1, sizeof(SusieBitmapInfoHeader)));
    auto *bits = static_cast<unsigned char *>(std::calloc(stride, size_t(height)));
    if (!info || !bits) {
        std::free(info);
        std::free(bits);
        return SUSIE_OUT_OF_MEMORY;
    }
    info->biSize = sizeof(SusieBitmapInfoHeader);
    info->biWidth = width;
    info->biHeight = lying ? height * 8 : height;
    info->biPlanes = 1;
    info->biBitCount = 24;
    info->biSizeImage = uint32_t(stride * size_t(info->biHeight));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char *p = bits + size_t(y) * stride + size_t(x) * 3;
            p[0] = rgb[2];
            p[1] = rgb[1];
            p[2] = rgb[0];
        }
    *pHBInfo = info;
    *pHBm = bits;
    return SUSIE_SUCCESS;
}

int answer(const char *text, char *buf, int buflen, int extra)
{
    const int length = int(std::strlen(text));
    std::strncpy(buf, text, size_t(buflen));
    return length + extra;
}

} // namespace

extern "C" {

SUSIE_PLUGIN_EXPORT int GetPluginInfo(int infono, char *buf, int buflen)
{
#ifdef FAKE_COUNTS_NUL
    // As IFJPEGV6.SPI does: the format name and the extensions are counted with their NUL.
    const int nul = 1;
#else
    const int nul = 0;
#endif
    switch (infono) {
    case SUSIE_INFO_API_VERSION: return answer(SUSIE_API_VERSION_PICTURE, buf, buflen, 0);
    case SUSIE_INFO_ABOUT: return answer(("Fake " + ownFileName()).c_str(), buf, buflen, 0);
    case SUSIE_INFO_EXTENSIONS:
#ifdef FAKE_BROKEN_EXTENSIONS
        return -1;
#else
        return answer(FAKE_EXTENSIONS, buf, buflen, nul);
#endif
    case SUSIE_INFO_FORMAT_NAME: return answer(FAKE_FORMAT, buf, buflen, nul);
    default: return 0;
    }
}

SUSIE_PLUGIN_EXPORT int IsSupported(const char *, void *dw)
{
    return dw && std::memcmp(dw, Magic, sizeof Magic) == 0;
}

SUSIE_PLUGIN_EXPORT int GetPictureInfo(const char *buf, long len, unsigned int flag, PictureInfo *info)
{
    logCall("GetPictureInfo", len);
    FakePicture picture;
    const int result = readPicture(buf, len, flag, picture);
    if (result != SUSIE_SUCCESS)
        return result;
    *info = PictureInfo{};
    info->width = picture.width;
    info->height = picture.height;
    if (picture.flags & InfoTwiceTheSize) {
        info->width *= 2;
        info->height *= 2;
    }
    if (picture.flags & InfoBeyondTheCap)
        info->width = info->height = BeyondTheCapSide;
    info->colorDepth = 24;
    // A text block for the host to free.
    info->hInfo = std::malloc(16);
    return SUSIE_SUCCESS;
}

#ifndef FAKE_WITHOUT_GET_PICTURE
SUSIE_PLUGIN_EXPORT int GetPicture(const char *buf, long len, unsigned int flag, void **pHBInfo, void **pHBm,
                                   SusieProgressCallback, long)
{
    logCall("GetPicture", len);
    FakePicture picture;
    const int result = readPicture(buf, len, flag, picture);
    if (result != SUSIE_SUCCESS)
        return result;
    return makeBitmap(picture.width, picture.height, picture.rgb, picture.flags & LyingHeader, pHBInfo, pHBm);
}
#endif

SUSIE_PLUGIN_EXPORT int GetPreview(const char *buf, long len, unsigned int flag, void **pHBInfo, void **pHBm,
                                   SusieProgressCallback, long)
{
    logCall("GetPreview", len);
    FakePicture picture;
    const int result = readPicture(buf, len, flag, picture);
    if (result != SUSIE_SUCCESS)
        return result;
    if (picture.flags & FailPreview)
        return SUSIE_NOT_IMPLEMENTED;
    return makeBitmap((picture.width + 3) / 4, (picture.height + 3) / 4, picture.rgb, picture.flags & LyingHeader, pHBInfo,
                      pHBm);
}

}
