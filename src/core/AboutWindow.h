#pragma once
// Of the main window: the About box, not modal, centred over the main window.
#include <QString>
#include <QStringList>

namespace lv {

class AboutWindow
{
public:
    virtual ~AboutWindow() = default;

    // True while a box opened earlier is still open.
    virtual bool isOpen() const = 0;
    virtual void bringToFront() = 0;
    // Opens and shows a new box with the product name, the version, the legal notice and the
    // list's lines.
    virtual void open(const QString &product, const QString &version, const QString &notice,
                      const QStringList &lines) = 0;
    virtual void close() = 0;
};

} // namespace lv
