/* The binary interface between Lumivue and its Susie 32-bit picture plug-ins (IF*.SPI).
 *
 * A plug-in is a shared library in the program's folder, opened by file name and bound by the
 * five entry names below. Everything that crosses the boundary is plain C: fixed-width integers,
 * 1-byte packed structs and blocks allocated with malloc() that the host releases with free().
 * Plain C so that the plug-ins and the host may be built apart; no Qt here. */
#ifndef LUMIVUE_SUSIE_PLUGIN_API_H
#define LUMIVUE_SUSIE_PLUGIN_API_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define SUSIE_STATIC_ASSERT(condition, message) static_assert(condition, message)
#else
#define SUSIE_STATIC_ASSERT(condition, message) _Static_assert(condition, message)
#endif

/* Marks the five entries: a plug-in is built with hidden visibility and exports only these. */
#if defined(_WIN32)
#define SUSIE_PLUGIN_EXPORT __declspec(dllexport)
#elif defined(__GNUC__)
#define SUSIE_PLUGIN_EXPORT __attribute__((visibility("default")))
#else
#define SUSIE_PLUGIN_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Answer of GetPluginInfo(0) for a picture plug-in. */
#define SUSIE_API_VERSION_PICTURE "00IN"

/* GetPluginInfo numbers. Numbers 2n+2 and 2n+3 would describe further extension lists. */
enum SusieInfoNumber {
    SUSIE_INFO_API_VERSION = 0,
    SUSIE_INFO_ABOUT = 1,
    SUSIE_INFO_EXTENSIONS = 2,
    SUSIE_INFO_FORMAT_NAME = 3
};

/* The leading bytes of the file that IsSupported receives, padded with zeros. */
#define SUSIE_SNIFF_SIZE 2048

/* The low 3 bits of the flag say what buf and len are; the other bits are ignored, but for the
 * reduction that a host may ask GetPreview for. */
#define SUSIE_INPUT_MASK 0x7u
#define SUSIE_INPUT_FILE 0x0u   /* buf: file path as the file system takes it; len: offset of the picture */
#define SUSIE_INPUT_MEMORY 0x1u /* buf: the picture's bytes; len: their count */

/* GetPreview only: k in these bits asks for 1/2^k of each side (k = 1, 2 or 3); 0 leaves the size
 * to the plug-in. A plug-in that cannot reduce so gives its own preview; the host takes the size
 * from the bitmap it gets. */
#define SUSIE_PREVIEW_SCALE_SHIFT 4u
#define SUSIE_PREVIEW_SCALE_MASK 0x70u

enum SusieResult {
    SUSIE_NOT_IMPLEMENTED = -1,
    SUSIE_SUCCESS = 0,
    SUSIE_CANCELLED = 1, /* the progress callback returned non-zero */
    SUSIE_UNKNOWN_FORMAT = 2,
    SUSIE_BROKEN_DATA = 3,
    SUSIE_OUT_OF_MEMORY = 4,
    SUSIE_MEMORY_ERROR = 5,
    SUSIE_FILE_READ_ERROR = 6,
    SUSIE_RESERVED = 7,
    SUSIE_INTERNAL_ERROR = 8
};

#pragma pack(push, 1)

typedef struct PictureInfo {
    int32_t left;
    int32_t top;
    int32_t width;
    int32_t height;
    uint16_t x_density;
    uint16_t y_density;
    int16_t colorDepth; /* bits per pixel of the source: 1, 4, 8, 24, ... */
    void *hInfo;        /* malloc'ed text block, or null */
} PictureInfo;

/* The device-independent bitmap header that starts the block in *pHBInfo. */
typedef struct SusieBitmapInfoHeader {
    uint32_t biSize; /* 40 */
    int32_t biWidth;
    int32_t biHeight; /* positive: rows are stored bottom-up */
    uint16_t biPlanes; /* 1 */
    uint16_t biBitCount; /* 1, 4, 8 or 24 */
    uint32_t biCompression; /* 0: uncompressed */
    uint32_t biSizeImage; /* bytes in *pHBm */
    int32_t biXPelsPerMeter;
    int32_t biYPelsPerMeter;
    uint32_t biClrUsed; /* palette entries that follow the header */
    uint32_t biClrImportant;
} SusieBitmapInfoHeader;

typedef struct SusieRgbQuad {
    uint8_t blue;
    uint8_t green;
    uint8_t red;
    uint8_t reserved; /* 0 */
} SusieRgbQuad;

/* The whole *pHBInfo block: the header, then biClrUsed palette entries for 1, 4 and 8 bits. */
typedef struct SusieBitmapInfo {
    SusieBitmapInfoHeader header;
    SusieRgbQuad palette[1];
} SusieBitmapInfo;

#pragma pack(pop)

SUSIE_STATIC_ASSERT(sizeof(PictureInfo) == 22 + sizeof(void *), "PictureInfo must be packed to 1 byte");
SUSIE_STATIC_ASSERT(sizeof(SusieBitmapInfoHeader) == 40, "the bitmap header is 40 bytes");
SUSIE_STATIC_ASSERT(sizeof(SusieRgbQuad) == 4, "a palette entry is 4 bytes");
SUSIE_STATIC_ASSERT(offsetof(SusieBitmapInfo, palette) == 40, "the palette follows the header");

/* Called now and then with the work done so far; a non-zero return cancels. */
typedef int (*SusieProgressCallback)(int done, int total, long data);

/* The entries, by the names the host resolves. */
#define SUSIE_ENTRY_GET_PLUGIN_INFO "GetPluginInfo"
#define SUSIE_ENTRY_IS_SUPPORTED "IsSupported"
#define SUSIE_ENTRY_GET_PICTURE_INFO "GetPictureInfo"
#define SUSIE_ENTRY_GET_PICTURE "GetPicture"
#define SUSIE_ENTRY_GET_PREVIEW "GetPreview"

typedef int (*SusieGetPluginInfoFunction)(int infono, char *buf, int buflen);
typedef int (*SusieIsSupportedFunction)(const char *filename, void *dw);
typedef int (*SusieGetPictureInfoFunction)(const char *buf, long len, unsigned int flag, PictureInfo *info);
typedef int (*SusieGetPictureFunction)(const char *buf, long len, unsigned int flag, void **pHBInfo, void **pHBm,
                                       SusieProgressCallback progress, long data);

/* Writes the answer for infono into buf (at most buflen bytes, NUL-terminated when there is room)
 * and returns the bytes written without the NUL; 0 for numbers it has no answer for. */
SUSIE_PLUGIN_EXPORT int GetPluginInfo(int infono, char *buf, int buflen);
/* Non-zero when dw (SUSIE_SNIFF_SIZE leading bytes) looks like this plug-in's format. */
SUSIE_PLUGIN_EXPORT int IsSupported(const char *filename, void *dw);
SUSIE_PLUGIN_EXPORT int GetPictureInfo(const char *buf, long len, unsigned int flag, PictureInfo *info);
/* On success *pHBInfo holds a SusieBitmapInfo and *pHBm the bits, both for the caller to free(). */
SUSIE_PLUGIN_EXPORT int GetPicture(const char *buf, long len, unsigned int flag, void **pHBInfo, void **pHBm,
                                   SusieProgressCallback progress, long data);
/* As GetPicture, at a reduced size chosen by the plug-in or asked for in the flag. */
SUSIE_PLUGIN_EXPORT int GetPreview(const char *buf, long len, unsigned int flag, void **pHBInfo, void **pHBm,
                                   SusieProgressCallback progress, long data);

#ifdef __cplusplus
}
#endif

#endif
