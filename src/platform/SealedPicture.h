#pragma once
// Pictures that GV hands over as sealed anonymous memory files instead of a stream of bytes.
//
// GV fills a memory file with the picture's rows and seals it against any change of size and
// content before it passes the descriptor along the conversation's socket. The receiver checks
// the seals and the size before it maps the file, so a peer that lies about the picture, that
// would shrink or rewrite the file afterwards, or that ends, cannot take the pages from under
// the picture (no SIGBUS, no pixels changing while they are drawn).
#include "platform/GvProtocol.h"

#include <QImage>

namespace lv::gv {

// The seals a memory file must carry before its pages are read as a picture.
int requiredSeals();

// The picture of `shape` in the sealed memory file `descriptor`, read in place without a copy;
// null when the descriptor is no memory file sealed by requiredSeals(), when its size is not
// exactly the shape's, or when the shape is empty. The descriptor is always closed; the picture
// keeps the pages for as long as it (or a copy of it) lives. Writing into the picture copies it.
QImage mapSealedPicture(int descriptor, const PictureShape &shape);

} // namespace lv::gv
