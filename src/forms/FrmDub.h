#pragma once
// The progress form of a copy, "ﾌｧｲﾙの複写": one line per file, the progress bar, "中止" and
// "閉じる". The copying itself (DubPic) runs from the form's first activation through
// `activated`; the form only keeps its two flags and refuses to close while the copy runs.
#include <QDialog>
#include <functional>

class QListWidget;
class QProgressBar;
class QPushButton;

namespace lv {

struct Twips;

class FrmDub : public QDialog
{
    Q_OBJECT
public:
    FrmDub(const Twips &twips, QWidget *parent = nullptr);

    QListWidget *LstCopyFile = nullptr;
    QProgressBar *PBarCount = nullptr;
    QPushButton *cmdStop = nullptr;
    QPushButton *cmdClose = nullptr;

    // Set by cmdStop; the copy looks at it after each file.
    bool StopRequested = false;
    // Set when the copy begins, so that it runs once however often the form is activated.
    bool Started = false;

    // Called on every activation of the form.
    std::function<void()> activated;

    // The list's and the buttons' places, in twips, for the form's inner size.
    void layoutControls();

    // The form's QueryUnload: closing is refused while cmdClose is disabled.
    bool mayClose() const;

public slots:
    void reject() override;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    const Twips &twips_;
};

} // namespace lv
