#include "platform/Library.h"

#include <QFileInfo>

namespace lv {

Library::Library(const QString &path) : path_(path), lib_(std::make_unique<QLibrary>())
{
    if (!QFileInfo::exists(path))
        throw VbError(ErrNo::FileNotFound, path);
    // By file name, as the program always did: no search path, no "lib" prefix, no suffix games.
    lib_->setFileName(QFileInfo(path).absoluteFilePath());
    if (!lib_->load())
        throw VbError(ErrNo::FileNotFound, lib_->errorString());
}

Library::~Library()
{
    // The library stays mapped until the program ends, as its pictures and entries may still
    // be in use; QLibrary unloads nothing unless asked.
}

QFunctionPointer Library::resolve(const char *name) const
{
    QFunctionPointer f = lib_->resolve(name);
    if (!f)
        throw VbError(ErrNo::InvalidCall, path_ + u':' + QString::fromLatin1(name));
    return f;
}

} // namespace lv
