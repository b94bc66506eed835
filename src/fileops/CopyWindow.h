#pragma once
// Of the main window: the progress form of a copy, "ﾌｧｲﾙの複写": one line per file (with the
// picture it copies), the progress bar, "中止" and "閉じる". The form keeps whether the copy
// has started and whether "中止" was pressed; it refuses to close while "閉じる" is disabled.
#include <QString>

#include <functional>

namespace lv {

class Dialogs;

class CopyWindow
{
public:
    virtual ~CopyWindow() = default;

    // A new form, loaded and not shown, in place of the last one; `activated` is called on every
    // activation of the form.
    virtual void load(std::function<void()> activated) = 0;
    // The last copy's form is still loaded (it stays, hidden once closed, until the next copy).
    virtual bool isLoaded() const = 0;
    // Shows the form modally through `dialogs` and returns when it is closed.
    virtual void showModal(Dialogs &dialogs) = 0;

    virtual int lineCount() const = 0;
    virtual bool hasLine(const QString &text) const = 0;
    virtual void addLine(const QString &text, int pict) = 0;
    virtual QString lineText(int line) const = 0;
    virtual int linePict(int line) const = 0;
    virtual void setLineText(int line, const QString &text) = 0;
    // The closing line, without a picture, scrolled into view.
    virtual void addClosingLine(const QString &text) = 0;

    virtual void setProgressRange(int maximum) = 0;
    virtual void setProgressValue(int value) = 0;
    // "中止" and "閉じる".
    virtual void setStopEnabled(bool enabled) = 0;
    virtual void setCloseEnabled(bool enabled) = 0;

    virtual bool started() const = 0;
    virtual void setStarted() = 0;
    virtual bool stopRequested() const = 0;
    virtual void requestStop() = 0;
    virtual bool mayClose() const = 0;
};

} // namespace lv
