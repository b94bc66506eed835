#pragma once
// Of the main window: the help window, a window of its own beside the main window, made when
// help is first shown and kept (hidden once closed) until the program ends. Escape closes it.
#include <QString>

namespace lv {

class HelpWindow
{
public:
    virtual ~HelpWindow() = default;

    // Shows the HTML file `file` (whatever its name) at the fragment `anchor` ("" none),
    // scrolled to `scrollAnchor`, in front of the other windows.
    virtual void show(const QString &file, const QString &anchor, const QString &scrollAnchor) = 0;
    virtual void close() = 0;
};

} // namespace lv
