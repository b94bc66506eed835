#pragma once
// The progress form of a copy over the main window: a FrmDub, a child of FrmPanel.
#include "fileops/CopyWindow.h"

#include <QPointer>

namespace lv {

class FrmDub;
class FrmPanel;

class PanelCopyWindow final : public CopyWindow
{
public:
    explicit PanelCopyWindow(FrmPanel &panel) : f_(panel) {}
    ~PanelCopyWindow() override;

    void load(std::function<void()> activated) override;
    bool isLoaded() const override { return !dub_.isNull(); }
    void showModal(Dialogs &dialogs) override;
    int lineCount() const override;
    bool hasLine(const QString &text) const override;
    void addLine(const QString &text, int pict) override;
    QString lineText(int line) const override;
    int linePict(int line) const override;
    void setLineText(int line, const QString &text) override;
    void addClosingLine(const QString &text) override;
    void setProgressRange(int maximum) override;
    void setProgressValue(int value) override;
    void setStopEnabled(bool enabled) override;
    void setCloseEnabled(bool enabled) override;
    bool started() const override;
    void setStarted() override;
    bool stopRequested() const override;
    void requestStop() override;
    bool mayClose() const override;

private:
    FrmPanel &f_;
    // A child of the main window, which may delete it first as it closes.
    QPointer<FrmDub> dub_;
};

} // namespace lv
