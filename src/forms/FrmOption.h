#pragma once
// The options dialog's controls, under their names; the options subsystem fills them and
// reacts to their events.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTabWidget;

namespace lv {

class FrmOption : public QDialog
{
    Q_OBJECT
public:
    explicit FrmOption(QWidget *parent = nullptr);

    QTabWidget *SSTab1 = nullptr;
    QPushButton *CmdOK = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdHelp = nullptr;
    // "Desktop"
    QScrollBar *HSrlTime = nullptr;
    QLabel *LblTime = nullptr;
    QComboBox *CmbColor = nullptr;
    QFrame *ShpBG = nullptr;
    QComboBox *CmbSize = nullptr;
    // "Folder"
    QListWidget *LstDir = nullptr;
    QLineEdit *TxtFolda = nullptr;
    QPushButton *CmdDir = nullptr;
    // "Key"
    QListWidget *LstKey = nullptr;
    QComboBox *CmbKeyTbl = nullptr;
    // "Switch"
    QCheckBox *ChkEndSave = nullptr;
    QCheckBox *ChkFname = nullptr;
    QCheckBox *ChkBrowserGet = nullptr;
    QCheckBox *ChkSearchGet = nullptr;
    QCheckBox *ChkStart = nullptr;
    QCheckBox *ChkAlbum = nullptr;
    QCheckBox *ChkCacheFolder = nullptr;
    QCheckBox *ChkCacheAlbum = nullptr;
    QScrollBar *VSclCache = nullptr;
    QLineEdit *TxtLowCache = nullptr;

signals:
    // A mouse button pressed over the key list, at a point of the Key page.
    void keyListPressed(Qt::MouseButton button, QPoint pagePoint);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace lv
