#pragma once
// The desktop clipboard, touched only by the user's own copy commands.
#include <QImage>

namespace lv::clipboard {

// Empties the clipboard and puts the picture on it; other programs can paste it as an image.
void putPicture(const QImage &picture);

} // namespace lv::clipboard
