/*
 * Declares the adapter through which code that reports messages and progress reaches the two bars
 * by way of StatusWindow alone. Texts, values and visibility are kept by the widgets, not here.
 */
#pragma once
// The main window's status bar and progress bar.
#include "core/StatusWindow.h"

namespace lv {

class FrmPanel;

class PanelStatusWindow final : public StatusWindow
{
public:
    explicit PanelStatusWindow(FrmPanel &panel) : f_(panel) {}

    void showStatusBar() override;
    void showProgressBar() override;
    bool statusBarShown() const override;
    bool progressBarShown() const override;
    void setSimple(bool simple) override;
    bool isSimple() const override;
    void setSimpleText(const QString &text) override;
    void setPanelText(int panel, const QString &text) override;
    QString panelText(int panel) const override;
    void setProgressMaximum(int maximum) override;
    int progressMaximum() const override;
    void setProgressValue(int value) override;
    int progressValue() const override;
    void setProgressPainting(bool paintEachValue) override;

private:
    // Not owned; the panel has to exist for as long as this object is used.
    FrmPanel &f_;
};

} // namespace lv
