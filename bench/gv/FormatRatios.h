#pragma once
// Each of GV's own decoders against its format's own tool on one 24-megapixel photograph-like
// picture: JPEG XL against djxl, WebP against dwebp, AVIF against heif-convert, PNG against vips.
#include <QSize>
#include <QString>

#include <functional>

namespace gvbench {

// Prints one line per format whose encoder and tool are installed: GV's decoder in this process
// and the whole road through GV (throughGv loads a file and says what size came back), each
// against the tool. Files go into folder.
void printFormatRatios(const QString &folder, int rounds, const std::function<QSize(const QString &)> &throughGv);

} // namespace gvbench
