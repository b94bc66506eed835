#include "forms/FrmAbout.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace lv {

FrmAbout::FrmAbout(QWidget *parent) : QDialog(parent)
{
    // A fixed dialog border with a close box only; a dialog of its owner keeps out of the
    // taskbar. Without the customize hint Qt leaves the choice of boxes to its defaults.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Lumivueについて"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *column = new QVBoxLayout(this);
    QFont bold = font();
    bold.setBold(true);
    for (QLabel **label : {&Label1, &Label4, &Label2}) {
        *label = new QLabel(this);
        (*label)->setFont(bold);
        (*label)->setAlignment(Qt::AlignHCenter);
        column->addWidget(*label);
    }
    auto *frame = new QGroupBox(QStringLiteral(" Infomation "), this);
    auto *inside = new QVBoxLayout(frame);
    LstInfo = new QListWidget(frame);
    inside->addWidget(LstInfo);
    column->addWidget(frame);
    CmdOK = new QPushButton(QStringLiteral("OK"), this);
    CmdOK->setDefault(true);
    column->addWidget(CmdOK, 0, Qt::AlignHCenter);
    connect(CmdOK, &QPushButton::clicked, this, &QDialog::close);
    setFixedSize(380, 330);
}

} // namespace lv
