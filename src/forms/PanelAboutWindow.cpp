/*
 * Shows the About box centred over the main window and follows it through a guarded pointer, which
 * turns null once the box is deleted, so later calls to bringToFront or close do nothing.
 */
#include "forms/PanelAboutWindow.h"

#include "forms/FrmAbout.h"
#include "forms/FrmPanel.h"

#include <QLabel>
#include <QListWidget>

namespace lv {

PanelAboutWindow::~PanelAboutWindow() = default;

void PanelAboutWindow::bringToFront()
{
    if (!box_)
        return;
    box_->raise();
    box_->activateWindow();
}

void PanelAboutWindow::open(const QString &product, const QString &version, const QString &notice,
                            const QStringList &lines)
{
    box_ = new FrmAbout(&f_);
    box_->Label1->setText(product);
    box_->Label4->setText(version);
    box_->Label2->setText(notice);
    const QRect main = f_.frameGeometry();
    const QSize size = box_->frameGeometry().size();
    // Half the difference in size on either side: a main frame at left 100, 800 wide, and a box
    // 300 wide give 350.
    box_->move(main.left() + (main.width() - size.width()) / 2, main.top() + (main.height() - size.height()) / 2);
    box_->LstInfo->addItems(lines);
    box_->show();
}

void PanelAboutWindow::close()
{
    if (box_)
        box_->close();
}

} // namespace lv
