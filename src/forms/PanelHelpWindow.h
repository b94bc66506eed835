#pragma once
// The help window: a QTextBrowser of its own ("HelpWindow"), sized to the screen of the main
// window.
#include "core/HelpWindow.h"

#include <QPointer>

class QTextBrowser;

namespace lv {

class FrmPanel;

class PanelHelpWindow final : public HelpWindow
{
public:
    explicit PanelHelpWindow(FrmPanel &panel) : f_(panel) {}
    ~PanelHelpWindow() override;

    void show(const QString &file, const QString &anchor, const QString &scrollAnchor) override;
    void close() override;

private:
    FrmPanel &f_;
    QPointer<QTextBrowser> window_;
};

} // namespace lv
