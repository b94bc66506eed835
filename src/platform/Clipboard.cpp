/*
 * Hands a picture to Qt's clipboard, which needs an existing QGuiApplication.
 */
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace lv::clipboard {

void putPicture(const QImage &picture)
{
    QClipboard *board = QGuiApplication::clipboard();
    board->clear();
    board->setImage(picture);
}

} // namespace lv::clipboard
