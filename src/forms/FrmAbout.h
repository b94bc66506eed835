#pragma once
// The About box: the product name, its version, our legal notice and the capability lines.
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace lv {

class FrmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit FrmAbout(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;       // product name
    QLabel *Label4 = nullptr;       // " Version " and the version
    QLabel *Label2 = nullptr;       // legal notice
    QListWidget *LstInfo = nullptr; // what this copy can show
    QPushButton *CmdOK = nullptr;
};

} // namespace lv
