#pragma once
// A shared library opened by file name with its entries bound by name (Susie plug-ins, unlha32.so).
#include "platform/VbError.h"

#include <QLibrary>
#include <QString>
#include <memory>

namespace lv {

class Library
{
public:
    // Opens `path`; error 53 when the file is missing or cannot be loaded.
    explicit Library(const QString &path);
    ~Library();
    Library(const Library &) = delete;
    Library &operator=(const Library &) = delete;

    // The entry `name`; error 453-like failures are reported as 5 (invalid call), the
    // number the callers treat as "this library cannot serve".
    template <class Fn> Fn entry(const char *name) const { return reinterpret_cast<Fn>(resolve(name)); }
    const QString &path() const { return path_; }

private:
    QFunctionPointer resolve(const char *name) const;
    QString path_;
    std::unique_ptr<QLibrary> lib_;
};

} // namespace lv
