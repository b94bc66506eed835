#pragma once
// Turns one picture source into a picture in the load buffer: a path, an archive member
// (extracted into TempDir, decoded, deleted), "ClipboardCopy" or "PictureReDraw".
#include <QString>
#include <functional>

class QImage;

namespace lv {

class App;

class PictureLoader
{
public:
    explicit PictureLoader(App &app) : app_(app) {}

    void PicLoad(const QString &source);
    // Draws a one-line message into the load buffer in place of a picture.
    void ShowText(const QString &text);
    // Puts a picture into the load buffer at its natural size.
    void putPicture(const QImage &picture);

    // A member name comes from outside (an archive listing, an album line): it may name a
    // file inside TempDir only when it holds no '/', "..", NUL, CR or LF and is a name at all.
    static bool isSafeMemberName(const QString &name);

private:
    enum class Flow { Next, End };
    // Runs one statement under the error table; `missingName` is what "File Not Found : " shows.
    Flow attempt(int step, const QString &source, const QString &missingName, const std::function<void()> &statement);
    void loadMember(const QString &source, const QString &lower, qsizetype archiveEnd);
    void decodeBuiltin(const QString &path);

    App &app_;
};

} // namespace lv
