#pragma once
// The main window: it builds its controls, exposes them to the subsystems by their names and
// passes every event on to PanelEvents. No rule of the program lives here.
#include "forms/ButtonBar.h"

#include <QHash>
#include <QMainWindow>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QTreeWidget;

namespace lv {

class FrameSizer;
class PanelEvents;
class StatusPanel;
class StretchView;
class SurfaceWidget;
class TabPanel;
struct Twips;

class FrmPanel : public QMainWindow
{
    Q_OBJECT
public:
    FrmPanel(PanelEvents &events, const Twips &twips);
    ~FrmPanel() override;

    // Menu items by their names ("mnuOpen", "mnuMag100", ...); every name of the menu table exists.
    QAction *mnu(const QString &name) const;
    QMenu *mnuRightClick = nullptr;

    ButtonBar *Toolbar = nullptr;
    ButtonBar *ToolbarCmd = nullptr;
    QComboBox *CmbCDList = nullptr;
    TabPanel *SSTabPanel = nullptr;
    StatusPanel *StatusBar = nullptr;
    QProgressBar *ProgressBar = nullptr;

    // Browser tab.
    QWidget *PicBrowserContena = nullptr;
    SurfaceWidget *PicBrowser = nullptr;
    QScrollBar *VScrlBrowser = nullptr;
    QScrollBar *HScrlBrowser = nullptr;
    // Picture tab.
    QWidget *PicContena = nullptr;
    StretchView *ImgStretch = nullptr;
    QScrollBar *HScrlPict = nullptr;
    QScrollBar *VScrlPict = nullptr;
    // Tree tab.
    QTreeWidget *TVDirList = nullptr;
    // The file-type filter panel, laid over the tab control when shown.
    QLabel *LblName = nullptr;
    QLineEdit *TxtSearchPat = nullptr;
    QLabel *LblExt = nullptr;
    QListWidget *LstSearchPat = nullptr;
    QPushButton *CmdOK = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdAll = nullptr;

    // The client area below the menu bar, where the controls are placed.
    QWidget *inner() const { return inner_; }

    // Geometry in twips: Left, Top, Width and Height are the frame's; ScaleWidth and
    // ScaleHeight the client area's.
    double LeftTw() const;
    double TopTw() const;
    double WidthTw() const;
    double HeightTw() const;
    void setLeftTw(double v);
    void setTopTw(double v);
    void setWidthTw(double v);
    void setHeightTw(double v);
    double ScaleWidthTw() const;
    double ScaleHeightTw() const;
    // 0 normal, 1 minimised, 2 maximised.
    int WindowStateVb() const;
    void setWindowStateVb(int state);

    // Place a control in twips inside its parent.
    void placeTw(QWidget *w, double left, double top, double width, double height) const;
    QRectF geometryTw(const QWidget *w) const;
    const Twips &twips() const { return twips_; }

    // Lets a close go through without asking (the end of the program).
    void closeNow();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildToolbars();
    void buildTabs();
    void buildFilterPanel();
    void buildBottom();

    PanelEvents &events_;
    const Twips &twips_;
    QWidget *inner_ = nullptr;
    QHash<QString, QAction *> menus_;
    bool closing_ = false;
    FrameSizer *frameSizer_ = nullptr;
};

} // namespace lv
