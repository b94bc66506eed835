#pragma once
// "ファイルを追加": the modal dialog in which the user picks one picture, or one picture inside
// an LZH archive, for an album. Its rules live in albums/InsertFiles; this form holds the
// controls and their events.
#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace lv {

class App;

class FrmInsert : public QDialog
{
    Q_OBJECT
public:
    FrmInsert(App &app, QWidget *parent = nullptr);

    // The chosen path when the dialog ends; "" when nothing was chosen or it was cancelled.
    QString InsertResult;

    QLineEdit *TxtExt = nullptr;
    QListWidget *LstFile = nullptr;
    QComboBox *CmbKind = nullptr;
    QListWidget *Dir1 = nullptr;
    QLabel *LblPath = nullptr;
    QComboBox *Drive1 = nullptr;
    QCheckBox *ChkPrev = nullptr;
    QFrame *PicContena = nullptr;
    QLabel *ImgPic = nullptr;
    QPushButton *CmdOK = nullptr;
    QPushButton *CmdCancel = nullptr;

    // The folder File1 lists (ending with '/') and its pattern.
    QString folder() const { return folder_; }
    QString filePattern() const { return pattern_; }
    QString chosenPath() const { return chosen_; }

    // The events, callable by tests as the controls call them.
    void CmbKindClick(int row);
    // Enter in TxtExt: true when the key was consumed.
    bool TxtExtEnter();
    void Drive1Change(int row);
    // Moves Dir1 to `path`; false when the folder cannot be read (nothing changes then).
    bool Dir1Change(const QString &path);
    void Dir1Open(int row);
    void LstFileClick(int row);
    void ChkPrevClick();
    void CmdOKClick();
    void CmdCancelClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The path label is shortened again for its new width.
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FillFileList();
    void ShowPreview();
    void ClearPreview();
    void showPathLabel();
    QString driveRootOf(const QString &path) const;

    App &app_;
    QString searchPattern_;
    QString allPattern_;
    QString pattern_;
    QString folder_;
    QString chosen_;
    QStringList dirPaths_;   // the path behind each row of Dir1
};

} // namespace lv
