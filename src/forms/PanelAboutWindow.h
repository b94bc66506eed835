#pragma once
// The About box over the main window: a FrmAbout that deletes itself when closed.
#include "core/AboutWindow.h"

#include <QPointer>

namespace lv {

class FrmAbout;
class FrmPanel;

class PanelAboutWindow final : public AboutWindow
{
public:
    explicit PanelAboutWindow(FrmPanel &panel) : f_(panel) {}
    ~PanelAboutWindow() override;

    bool isOpen() const override { return !box_.isNull(); }
    void bringToFront() override;
    void open(const QString &product, const QString &version, const QString &notice, const QStringList &lines) override;
    void close() override;

private:
    FrmPanel &f_;
    QPointer<FrmAbout> box_;
};

} // namespace lv
