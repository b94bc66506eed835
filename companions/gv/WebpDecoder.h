#pragma once
// WebP through libwebp itself, decoded straight into the picture GV hands on (multi-threaded as
// libwebp allows), upright by its EXIF orientation. Animations are left to Qt's reader, which
// shows their first frame.
#include <QByteArray>
#include <QImage>

namespace gv {

// Null when the data is no still WebP GV can serve (an animation among them) or breaks off.
QImage decodeWebp(const QByteArray &data);

// Whether the file is an animation, for which decodeWebp gives nothing.
bool isAnimatedWebp(const QByteArray &data);

} // namespace gv
