#include "platform/UserFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace lv::userfolders {

namespace {
QString withSlash(QString path) { return path.endsWith(u'/') ? path : path + u'/'; }
} // namespace

QString picturesOrHome()
{
    const QString home = QDir::homePath();
    QStringList candidates{QString::fromLocal8Bit(qgetenv("XDG_PICTURES_DIR")),
                           QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)};
    for (QString folder : candidates) {
        // user-dirs.dirs writes its folders as "$HOME/Pictures".
        if (folder.startsWith(QLatin1String("$HOME")))
            folder.replace(0, 5, home);
        // Without a pictures folder the desktop names the home folder itself.
        if (!folder.isEmpty() && QDir::cleanPath(folder) != QDir::cleanPath(home) && QFileInfo(folder).isDir())
            return withSlash(QDir::cleanPath(folder));
    }
    return withSlash(home);
}

} // namespace lv::userfolders
