#pragma once
// unlha32.so loaded from the build's program folder and bound by entry names, as the program does.
#include <QLibrary>
#include <QString>
#include <QStringList>

#include <string>

namespace unlhatest {

struct Call {
    int result = -1;
    std::string output;
};

class UnlhaLibrary
{
public:
    UnlhaLibrary();
    bool loaded() const { return unlha_ != nullptr; }
    QString error() const { return library_.errorString(); }
    QString path() const { return library_.fileName(); }

    unsigned short version() const { return getVersion_(); }
    int setCursorMode(int mode) const { return setCursorMode_(mode); }
    int setBackGroundMode(int mode) const { return setBackGroundMode_(mode); }
    int raw(const char *commandLine, char *output, unsigned size) const { return unlha_(nullptr, commandLine, output, size); }
    // With the program's 8000-byte buffer.
    Call run(const std::string &commandLine) const;

private:
    QLibrary library_;
    unsigned short (*getVersion_)() = nullptr;
    int (*setCursorMode_)(int) = nullptr;
    int (*setBackGroundMode_)(int) = nullptr;
    int (*unlha_)(void *, const char *, char *, unsigned) = nullptr;
};

// `path` in double quotes, quotes inside doubled.
std::string quoted(const QString &path);

// Member lines as the program finds them: lines whose LF comes after the 70th character.
QStringList memberLines(const std::string &listing);

// The program's way to take a name out of a member line: from the third character up to and
// including the first ".ext " (compared without case); empty when the line has none.
QString nameByExtension(const QString &line, const QString &extension);

// `text` with everything but ASCII letters and digits replaced, for a test name.
std::string testName(std::string text);

} // namespace unlhatest
