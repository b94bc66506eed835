/*
 * Loads unlha32.so, binds its four entries to function pointers, and offers helpers for both ends
 * of a call. Tests quote their paths with quoted(), pass the line to run(), and pick names out of
 * the returned listing with memberLines() and nameByExtension().
 */
#include "UnlhaLibrary.h"

#include "TestEnv.h"

#include <QDir>

namespace unlhatest {

UnlhaLibrary::UnlhaLibrary()
    : library_(QDir(testenv::binDir()).filePath("unlha32.so"))
{
    if (!library_.load())
        return;
    getVersion_ = reinterpret_cast<decltype(getVersion_)>(library_.resolve("UnlhaGetVersion"));
    setCursorMode_ = reinterpret_cast<decltype(setCursorMode_)>(library_.resolve("UnlhaSetCursorMode"));
    setBackGroundMode_ = reinterpret_cast<decltype(setBackGroundMode_)>(library_.resolve("UnlhaSetBackGroundMode"));
    // Bound last and only when the other three were found, so loaded(), which looks at this
    // pointer alone, vouches for all four.
    if (getVersion_ != nullptr && setCursorMode_ != nullptr && setBackGroundMode_ != nullptr)
        unlha_ = reinterpret_cast<decltype(unlha_)>(library_.resolve("Unlha"));
}

Call UnlhaLibrary::run(const std::string &commandLine) const
{
    std::string buffer(8000, '\0');
    Call call;
    call.result = raw(commandLine.c_str(), buffer.data(), static_cast<unsigned>(buffer.size()));
    // Copies up to the first NUL, dropping the unused rest of the buffer.
    call.output = buffer.c_str();
    return call;
}

std::string quoted(const QString &path)
{
    QString text = path;
    text.replace("\"", "\"\"");
    return ("\"" + text + "\"").toStdString();
}

QStringList memberLines(const std::string &listing)
{
    QStringList lines;
    const QString text = QString::fromStdString(listing);
    qsizetype start = 0;
    for (qsizetype feed = text.indexOf('\n'); feed >= 0; start = feed + 1, feed = text.indexOf('\n', start)) {
        if (feed - start > 70)
            lines << text.mid(start, feed - start);
    }
    return lines;
}

QString nameByExtension(const QString &line, const QString &extension)
{
    const qsizetype at = line.indexOf("." + extension + " ", 0, Qt::CaseInsensitive);
    if (at < 2)
        return {};
    // For "  red.bmp " and "bmp" the dot is at 5, so 5 + 1 + 3 - 2 = 7 characters are taken:
    // "red.bmp".
    return line.mid(2, at + 1 + extension.size() - 2);
}

std::string testName(std::string text)
{
    for (char &c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        c = plain ? c : '_';
    }
    return text;
}

} // namespace unlhatest
