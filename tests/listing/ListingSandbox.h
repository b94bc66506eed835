#pragma once
// A started App over a sandbox plus a folder to fill with files, and short ways to read the
// current list back.
#include "AppSandbox.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ostream>

// Readable QStrings in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace lv::test {

// Makes files and folders below one root; names may contain '/'.
class FolderMaker
{
public:
    explicit FolderMaker(QString root) : root_(std::move(root)) {}
    const QString &root() const { return root_; }
    QString path() const { return root_ + u'/'; }
    void file(const QString &name, const QByteArray &content = "x") const;
    void folder(const QString &name) const;
    void copy(const QString &source, const QString &name) const;

private:
    QString root_;
};

// The FileName fields of the current list's folders and albums, and of its pictures.
QStringList dirNames(const App &app);
QStringList pictNames(const App &app);

// Switches a type row on or off by its extension.
void selectType(App &app, const QString &ext, bool on);

} // namespace lv::test
