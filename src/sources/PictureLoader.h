#pragma once
// Turns one picture source into a picture in the load buffer: a path, an archive member
// (extracted into TempDir, decoded, deleted), "ClipboardCopy" or "PictureReDraw".
#include "sources/DecodedPicture.h"

#include <QString>
#include <QStringView>
#include <functional>

class QImage;

namespace lv {

class App;
class FileSystem;
struct PictEntry;

class PictureLoader
{
public:
    explicit PictureLoader(App &app) : app_(app) {}

    // `ready`: the same picture decoded ahead (for a grid cell or the player's next step); it is
    // taken in place of decoding when it is of the file and the decoder this load chooses, and
    // the answer is true then. Everything else the load does (its checks, its messages, its
    // trace lines) stays as it is.
    bool PicLoad(const QString &source, LoadPurpose purpose = LoadPurpose::Viewing, const DecodedPicture *ready = nullptr);
    // PicLoad of a list entry's path. An entry whose name no file can have is missing, and is
    // shown so without its path being joined (an album line can be megabytes long); the buffer
    // then holds its source in two pieces.
    bool PicLoad(const PictEntry &entry, LoadPurpose purpose = LoadPurpose::Viewing, const DecodedPicture *ready = nullptr);
    // Draws a one-line message, `text` followed by a path in up to two pieces, into the load
    // buffer in place of a picture. A path of megabytes is never joined to the text whole.
    void ShowText(const QString &text, QStringView path = {}, QStringView pathEnd = {});
    // Puts a picture into the load buffer at its natural size.
    void putPicture(const QImage &picture);
    // When the picture last shown (ImgBak) is a stand-in decoded at its fitted size, decodes the
    // whole picture of its path and makes that the one last shown; the load buffer then holds it.
    void wholeBackup();

    // A member name comes from outside (an archive listing, an album line): it may name a
    // file inside TempDir only when it holds no '/', "..", NUL, CR or LF and is a name at all.
    static bool isSafeMemberName(const QString &name);

    // The built-in reader on a plain file, touching no program state (any thread may call it):
    // error 481 for what it cannot read, 7 for a file beyond its size limit.
    static QImage readBuiltin(const FileSystem &fs, const QString &path);
    // The same for the file's bytes read already; `path` says what kind of picture they are.
    static QImage readBuiltin(const QByteArray &bytes, const QString &path);

private:
    enum class Flow { Next, End };
    // Runs one statement under the error table; `missingName` is what "File Not Found : " shows.
    Flow attempt(int step, const QString &source, const QString &missingName, const std::function<void()> &statement);
    void loadMember(const QString &source, qsizetype archiveEnd, LoadPurpose purpose);
    void decodeBuiltin(const QString &path);
    // The decoders other than GV give the picture as stored: a rotation mark at the end of the
    // source (" >L", " >R") turns it here, a quarter turn left or right.
    void turnByMark(const QString &source);

    App &app_;
    bool textShown_ = false;   // ShowText drew the buffer since the load began
};

} // namespace lv
