/*
 * Computes a repeatable picture and compresses it through libjpeg. Each pixel sums slow sine
 * waves, a checkerboard of blocks and small grain, so equal sizes and seeds give equal bytes. The
 * writer takes the pixels as packed RGB rows of width * 3 bytes, without padding.
 */
#include "PhotoJpeg.h"

#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace benchphoto {

// Smooth shading, soft edges and fine grain; `seed` moves the pattern between pictures.
std::vector<unsigned char> photoLikePattern(int width, int height, int seed)
{
    std::vector<unsigned char> rgb(std::size_t(width) * height * 3);
    std::uint32_t grain = 12345u + std::uint32_t(seed) * 7919u;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            grain = grain * 1664525u + 1013904223u;
            const double noise = double(grain >> 24) / 255.0 * 12.0 - 6.0;
            const double sky = 150.0 + 80.0 * std::sin(x * 0.0021 + seed) * std::cos(y * 0.0017);
            const double hills = 60.0 * std::sin(x * 0.011 + std::sin(y * 0.007 + seed) * 3.0);
            // With seed 0 the blocks are 97 x 61 pixels: at (97, 0) 1 ^ 0 sets the edge, at (97,
            // 61) 1 ^ 1 clears it.
            const bool edge = ((x / (97 + seed)) ^ (y / 61)) & 1;
            unsigned char *p = &rgb[(std::size_t(y) * width + x) * 3];
            // The sum can reach 230 + 30 + 6 + 25 = 291, so it is clamped before the cast, which
            // is undefined for values a byte cannot hold.
            p[0] = static_cast<unsigned char>(std::clamp(sky + hills * 0.5 + noise + (edge ? 25 : 0), 0.0, 255.0));
            p[1] = static_cast<unsigned char>(std::clamp(sky * 0.8 + hills + noise, 0.0, 255.0));
            p[2] = static_cast<unsigned char>(std::clamp(255.0 - sky * 0.6 + noise - (edge ? 20 : 0), 0.0, 255.0));
        }
    }
    return rgb;
}

bool writeJpeg(const std::string &path, int width, int height, const std::vector<unsigned char> &rgb)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Needs in_color_space to be set already, and resets the quality, so the quality is set after
    // it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<unsigned char *>(&rgb[std::size_t(cinfo.next_scanline) * width * 3]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Buffered bytes are written out here, so a full disk may show only in this result.
    return std::fclose(file) == 0;
}

} // namespace benchphoto
