#pragma once
// The status bar: three text panels, or one simple text.
#include "core/StatusWindow.h"

#include <QWidget>

class QLabel;

namespace lv {

class StatusPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr qsizetype MaxShownChars = StatusWindow::MaxShownChars;

    explicit StatusPanel(QWidget *parent = nullptr);

    // Panel widths in pixels for panels 1 and 2; panel 3 takes the rest.
    void setPanelWidths(int first, int second);
    void setSimple(bool simple);
    bool isSimple() const { return simple_; }
    void setSimpleText(const QString &text);
    QString simpleText() const;
    // Panels are numbered 1 to 3.
    void setPanelText(int panel, const QString &text);
    QString panelText(int panel) const;

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    void place();
    QLabel *panels_[3];
    QLabel *simpleLabel_;
    bool simple_ = false;
    int first_ = 353, second_ = 235;
};

} // namespace lv
