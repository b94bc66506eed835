#pragma once
// Pictures whose pixels live in anonymous memory files that GV can hand to Lumivue whole: the
// decoders write straight into them, and a picture is sealed before its descriptor leaves GV
// (see platform/SealedPicture.h), so handing it over copies nothing.
#include <QImage>

namespace gv {

// A writable picture of a 32-bit `format` whose rows lie without padding in a memory file of
// their own; an ordinary picture where no such file can be had (null only when neither can).
QImage newSharedPicture(int width, int height, QImage::Format format);

struct SealedPicture {
    QImage picture;        // reads the sealed file; writing into it copies it
    int descriptor = -1;   // the file's, owned by the picture: valid while the picture lives
};

// The wire picture `wire` (see GvProtocol.h) in a sealed memory file: its own file when its
// pixels already lie in one (sealed now if they were not yet; any writable picture on the same
// pixels may no longer be written), else a sealed copy. Nothing (descriptor -1) for a null
// picture or when no memory file can be had.
SealedPicture sealedPicture(const QImage &wire);

} // namespace gv
