/*
 * Builds the main window's controls and turns what happens to them into calls on events_, where
 * the commands are carried out. The menus come from a table and the button bars from lists of
 * specs; a name or key tells the receiver what was clicked. Positions and sizes pass through
 * twips_, so callers work in twips while Qt works in pixels. An event filter on the whole
 * application sees keys and wheel turns before the controls do. Closing asks events_ for leave
 * first, unless closeNow started it.
 */
#include "forms/FrmPanel.h"

#include "forms/ButtonIcons.h"
#include "forms/FrameSizer.h"
#include "core/PanelEvents.h"
#include "forms/PanelPlacesWindow.h"
#include "forms/PlaceCombo.h"
#include "forms/StatusPanel.h"
#include "forms/StretchView.h"
#include "forms/SurfaceWidget.h"
#include "forms/TabPanel.h"
#include "forms/ZoomCursor.h"
#include "platform/Twips.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QWheelEvent>

namespace lv {

namespace {

// One row of the menu table, where the order carries the nesting: a level-1 row belongs to the
// last level-0 row above it, a level-2 row to the last level-1 row. The name becomes the action's
// object name, its key in menus_ and the argument of menuClicked, so it must be unique. An empty
// shortcut means none.
struct MenuSpec {
    const char *name;
    const char *caption;   // "-" for a separator
    const char *shortcut;
    int level;             // 0 top, 1 item, 2 sub-item
    bool checkable;
};

// The menu bar in order; the level says which submenu an item belongs to.
const MenuSpec MenuTable[] = {
    {"mnuFile", "ﾌｧｲﾙ(&F)", "", 0, false},
    {"mnuOpen", "開く(&O)", "Ctrl+O", 1, false},
    {"mnuNewSave", "保存(&A)", "", 1, false},
    {"mnuSetup", "設定保存(&S)", "", 1, false},
    {"mnuSepF1", "-", "", 1, false},
    {"mnuSearchPat", "ﾌｧｲﾙの種類(&P)", "", 1, false},
    {"mnuSep1", "-", "", 1, false},
    {"mnuEnd", "終了(&X)", "", 1, false},
    {"mnuEdit", "編集(&E)", "", 0, false},
    {"mnuAlbum", "ｱﾙﾊﾞﾑを作る(&A)", "", 1, false},
    {"mnuSepE1", "-", "", 1, false},
    {"mnuRoteto", "回転(&R)", "", 1, false},
    {"mnuLeft", "左(&L)", "", 2, false},
    {"mnuRight", "右(&R)", "", 2, false},
    {"mnuCopy", "複写(&C)", "Ctrl+C", 1, false},
    {"mnuPaset", "貼り付け(&P)", "Ctrl+V", 1, false},
    {"mnuDel", "削除(&D)", "Del", 1, false},
    {"mnuInsert", "挿入(&I)", "", 1, false},
    {"mnuBack", "前に移動(&B)", "", 1, false},
    {"mnuFwd", "後ろに移動(&F)", "", 1, false},
    {"mnuFileCopy", "ﾌｧｲﾙを複写(&S)", "", 1, false},
    {"mnuDisp", "表示(&V)", "", 0, false},
    {"mnuFullScreen", "ﾌﾙｽｸﾘｰﾝ表示(&F)", "Ctrl+F", 1, false},
    {"mnuSize", "ﾘｻｲｽﾞ(&C)", "", 1, false},
    {"mnuMaxHold", "大きな絵だけﾌﾚｰﾑに合わせる(&M)", "", 2, true},
    {"mnuSizeHold", "ﾌﾚｰﾑに合わせる(&H)", "", 2, true},
    {"mnuMag", "縮小拡大(&Z)", "", 1, false},
    {"mnuMag25", " 25%", "", 2, true},
    {"mnuMag50", " 50%", "", 2, true},
    {"mnuMag75", " 75%", "", 2, true},
    {"mnuMag100", "100%", "", 2, true},
    {"mnuMag150", "150%", "", 2, true},
    {"mnuMag200", "200%", "", 2, true},
    {"mnuMag400", "400%", "", 2, true},
    {"mnuFit", "ｻｲｽﾞの自動調整(&S)", "", 1, false},
    {"mnuSort", "名前順に並ベる(&O)", "", 1, false},
    {"mnuSep4", "-", "", 1, false},
    {"mnuRepeat", "繰り返し(&K)", "", 1, true},
    {"mnuSep5", "-", "", 1, false},
    {"mnuDispTop", "先頭(&T)", "Ctrl+T", 1, false},
    {"mnuDispEnd", "最後(&E)", "Ctrl+E", 1, false},
    {"mnuReDraw", "再表示(&V)", "", 1, false},
    {"mnuSep6", "-", "", 1, false},
    {"mnuCancel", "選択の全取消(&Q)", "Ctrl+Q", 1, false},
    {"mnuAllSelect", "全選択(&A)", "Ctrl+A", 1, false},
    {"mnuSep7", "-", "", 1, false},
    {"mnuNew", "最新の情報に更新(&R)", "Ctrl+R", 1, false},
    {"mnuExec", "外部ﾌﾟﾛｸﾞﾗﾑの実行(&G)", "Ctrl+G", 1, false},
    {"mnuOption", "ｵﾌﾟｼｮﾝ(&O)", "", 0, false},
    {"mnuHelp", "ﾍﾙﾌﾟ(&?)", "", 0, false},
    {"mnuMokuji", "使い方(&C)", "F1", 1, false},
    {"mnuAbout", "ﾊﾞｰｼﾞｮﾝ情報(&A)", "", 1, false},
};

// The spacer at the front keeps room for the place list, which buildBottom puts at the left edge:
// it is 2385 twips wide, against the 2500 that buildToolbars asks for here. "GetDir" and "get"
// share a picture and a tip, so their keys alone tell them apart.
QVector<ButtonSpec> browserButtons(int spacerPixels)
{
    // Keys are plain ASCII, but the tips hold Japanese text and must be read as UTF-8. The last
    // member, the width, matters for spacers and is 0 here.
    auto b = [](const char *key, const char *tip, int image, ButtonKind kind = ButtonKind::Button) {
        return ButtonSpec{QString::fromLatin1(key), QString::fromUtf8(tip), image, kind, 0};
    };
    const ButtonSpec sep{QString(), QString(), 0, ButtonKind::Separator, 0};
    return {
        ButtonSpec{QString(), QString(), 0, ButtonKind::Spacer, spacerPixels},
        b("upFolder", "一つ上のﾌｫﾙﾀﾞへ", 18),
        sep,
        b("Prop", "ﾌｧｲﾙの種類", 22),
        b("FullScreen", "ﾌﾙｽｸﾘｰﾝ", 33),
        b("pict", "絵を表示", 24, ButtonKind::Check),
        sep,
        b("GetDir", "ｱﾙﾊﾞﾑを作る", 36),
        sep,
        b("LeftTurn", "左に回転", 20),
        b("RightTurn", "右に回転", 21),
        b("Copy", "複写", 19),
        b("Paset", "貼り付け", 32),
        b("Delete", "削除", 23),
        b("Insert", "挿入", 29),
        b("Front", "前へ", 30),
        b("Next", "後へ", 31),
        b("selected", "選択ﾌｫﾙﾀﾞ", 26, ButtonKind::Check),
        b("UnderDir", "下層もｻｰﾁ", 27, ButtonKind::Check),
        sep,
        b("get", "ｱﾙﾊﾞﾑを作る", 36),
        b("find", "ｻｰﾁ", 25),
        b("dub", "ﾌｧｲﾙを複写", 34),
    };
}

// Some keys, such as "LeftTurn" and "Next", also occur in the browser's bar, and "Next" has
// another meaning there. The two bars therefore report through different calls, toolbarClicked and
// toolbarCmdClicked. The spacer here is 8 pixels, not a converted twips value.
QVector<ButtonSpec> playerButtons()
{
    auto b = [](const char *key, const char *tip, int image, ButtonKind kind = ButtonKind::Button) {
        return ButtonSpec{QString::fromLatin1(key), QString::fromUtf8(tip), image, kind, 0};
    };
    const ButtonSpec sep{QString(), QString(), 0, ButtonKind::Separator, 0};
    return {
        b("PrevDir", "前のﾃﾞｨﾚｸﾄﾘ", 1),
        b("Rev", "早戻し", 2),
        b("Revers", "逆送り", 4),
        b("RevSlow", "逆ｽﾛｰ", 6),
        b("Prev", "前", 8),
        b("Stop", "停止", 9),
        b("Next", "次", 10),
        b("Slow", "ｽﾛｰ", 11),
        b("Fwd", "送り", 13),
        b("Cue", "早送り", 15),
        b("NextDir", "次のﾃﾞｨﾚｸﾄﾘ", 17),
        sep,
        b("LeftTurn", "左に回転", 20),
        b("RightTurn", "右に回転", 21),
        ButtonSpec{QString(), QString(), 0, ButtonKind::Spacer, 8},
        b("FullScreen", "ﾌﾙｽｸﾘｰﾝ", 33),
        sep,
        b("Mark", "選択", 35, ButtonKind::Check),
    };
}

// The bar that the wheel turns over a viewport: the vertical one when it shows, else the horizontal.
QScrollBar *shownBar(QScrollBar *vertical, QScrollBar *horizontal)
{
    // isHidden() tells whether the bar itself was hidden; isVisible() would also be false while
    // its tab is not in front. With both bars hidden the result is null, which the caller must
    // check.
    if (!vertical->isHidden())
        return vertical;
    return horizontal->isHidden() ? nullptr : horizontal;
}

} // namespace

FrmPanel::FrmPanel(PanelEvents &events, const Twips &twips) : events_(events), twips_(twips)
{
    frameSizer_ = new FrameSizer(*this);
    setWindowTitle(QStringLiteral("Lumivue"));
    // Everything but the menu bar is placed inside this widget, so it has to exist before the
    // build steps. buildBottom comes last because it sizes both button bars and the place list,
    // which buildToolbars creates.
    inner_ = new QWidget(this);
    setCentralWidget(inner_);
    buildMenus();
    buildToolbars();
    buildTabs();
    buildFilterPanel();
    buildBottom();
    // Key preview: the window sees every key before the control that has the focus.
    qApp->installEventFilter(this);
}

// Filtering ends while the window is still whole; the base destructors then take the controls
// apart, and events sent during that must not come through here.
FrmPanel::~FrmPanel() { qApp->removeEventFilter(this); }

// Walks the table once, with top and sub as the menus being filled. "mnuEdit" sets top;
// "mnuRoteto" is followed by a level-2 row and so opens sub; "mnuLeft" and "mnuRight" go into it;
// "mnuCopy" goes into top again and clears sub.
void FrmPanel::buildMenus()
{
    QMenu *top = nullptr;
    QMenu *sub = nullptr;
    for (const MenuSpec &m : MenuTable) {
        const QString name = QString::fromLatin1(m.name);
        const QString caption = QString::fromUtf8(m.caption);
        QAction *a = nullptr;
        if (m.level == 0) {
            if (name == QLatin1String("mnuOption")) {
                // A top-level item that acts when clicked.
                a = menuBar()->addAction(caption);
                // There is no menu to fill after this item, so the next row of the table must be a
                // level-0 one, as "mnuHelp" is.
                top = nullptr;
            } else {
                top = menuBar()->addMenu(caption);
                a = top->menuAction();
            }
            sub = nullptr;
        } else if (caption == QLatin1String("-")) {
            a = (m.level == 1 ? top : sub)->addSeparator();
        } else if (m.level == 1) {
            // An item followed by level-2 items becomes a submenu.
            const MenuSpec *next = &m + 1;
            // The bounds test comes first because the last row, "mnuAbout", has no successor to
            // look at.
            const bool hasChildren = next < std::end(MenuTable) && next->level == 2;
            if (hasChildren) {
                sub = top->addMenu(caption);
                a = sub->menuAction();
            } else {
                a = top->addAction(caption);
                sub = nullptr;
            }
        } else {
            a = sub->addAction(caption);
        }
        a->setObjectName(name);
        a->setCheckable(m.checkable);
        // Qt takes the keys of an enabled action's shortcut before it sends a KeyPress, so keyDown
        // does not get them. The exception is a focused control that claims them for itself, as a
        // line edit does with Ctrl+C.
        if (*m.shortcut)
            a->setShortcut(QKeySequence(QString::fromLatin1(m.shortcut)));
        // A click leaves the check mark to the command, which sets it as its rule says.
        if (caption != QLatin1String("-") && !a->menu())
            connect(a, &QAction::triggered, this, [this, a, name](bool checked) {
                // Qt has already flipped the mark when triggered arrives, and `checked` is the new
                // state. An unchecked item comes in with true and is set back to false. setChecked
                // does not send triggered, so this cannot repeat itself.
                if (a->isCheckable())
                    a->setChecked(!checked);
                events_.menuClicked(name);
            });
        // Separators and submenus are entered as well, so code can show, hide or disable them by
        // name through mnu().
        menus_.insert(name, a);
    }
    // The pop-up over the grid; not in the bar.
    mnuRightClick = new QMenu(QStringLiteral("右ｸﾘｯｸ"), this);
    QAction *execR = mnuRightClick->addAction(QStringLiteral("外部ﾌﾟﾛｸﾞﾗﾑの実行"));
    execR->setObjectName(QStringLiteral("mnuExecR"));
    connect(execR, &QAction::triggered, this, [this] { events_.menuClicked(QStringLiteral("mnuExecR")); });
    // The pop-up's item has a name of its own, apart from "mnuExec" in the bar, and the pop-up
    // itself is reached through its menu action.
    menus_.insert(QStringLiteral("mnuExecR"), execR);
    menus_.insert(QStringLiteral("mnuRightClick"), mnuRightClick->menuAction());
}

// An unknown name stops a build with assertions and shows the name; without assertions it gives a
// null pointer. Names must match the table letter for letter, "mnuPaset" included.
QAction *FrmPanel::mnu(const QString &name) const
{
    QAction *a = menus_.value(name);
    Q_ASSERT_X(a, "FrmPanel::mnu", qPrintable(name));
    return a;
}

void FrmPanel::buildToolbars()
{
    Toolbar = new ButtonBar(browserButtons(twips_.toPixelsX(2500)), mainButtonIcon, inner_);
    ToolbarCmd = new ButtonBar(playerButtons(), mainButtonIcon, inner_);
    ToolbarCmd->hide();
    connect(Toolbar, &ButtonBar::buttonClicked, this, [this](const QString &key) { events_.toolbarClicked(key); });
    connect(Toolbar, &ButtonBar::valueSet, this, [this](const QString &key, bool pressed) { events_.toolbarValueSet(key, pressed); });
    connect(ToolbarCmd, &ButtonBar::buttonClicked, this, [this](const QString &key) { events_.toolbarCmdClicked(key); });
    // Made after Toolbar under the same parent, so Qt stacks it above the bar where the two
    // overlap.
    CmbCDList = new PlaceCombo(inner_);
    CmbCDList->setObjectName(QStringLiteral("CmbCDList"));
    CmbCDList->setFocusPolicy(Qt::StrongFocus);
    // currentIndexChanged comes for a change by the program as well as by the user, while
    // activated comes for the user's choice alone. A new row picked by the user gives placeRowSet
    // first and then placeListClicked; picking the current row again gives just the second.
    connect(CmbCDList, &QComboBox::currentIndexChanged, this, [this](int row) { events_.placeRowSet(row); });
    connect(CmbCDList, &QComboBox::activated, this, [this](int) { events_.placeListClicked(); });
}

void FrmPanel::buildTabs()
{
    // The order of the labels fixes the page numbers used below: 0 browser, 1 player, 2 search.
    SSTabPanel = new TabPanel({QStringLiteral("Browser"), QStringLiteral("Player"), QStringLiteral("Search")}, inner_);
    connect(SSTabPanel, &TabPanel::tabSet, this, [this](int tab) { events_.tabSet(tab); });
    connect(SSTabPanel, &TabPanel::tabChanged, this, [this](int previous) { events_.tabChanged(previous); });
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);

    QWidget *browser = SSTabPanel->page(0);
    PicBrowserContena = new QWidget(browser);
    // A plain child widget does not paint its palette's window colour unless it is told to fill
    // its background.
    PicBrowserContena->setAutoFillBackground(true);
    QPalette grey = PicBrowserContena->palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    PicBrowserContena->setPalette(grey);
    PicBrowser = new SurfaceWidget(PicBrowserContena);
    PicBrowser->setPalette(grey);
    // A click on the grid takes the keys away from the place list.
    PicBrowser->setFocusPolicy(Qt::ClickFocus);
    connect(PicBrowser, &SurfaceWidget::mousePressed, this, [this](QMouseEvent *e) {
        PicBrowser->setFocus(Qt::MouseFocusReason);
        events_.browserMouseDown(e);
    });
    connect(PicBrowser, &SurfaceWidget::doubleClicked, this, [this] { events_.browserDoubleClick(); });
    // Both tabs' bars run from 0 to 1000 until a layout sets them, hidden, never taking the focus.
    const auto makeBar = [this](Qt::Orientation orientation, QWidget *parent, auto scrolled) {
        auto *s = new QScrollBar(orientation, parent);
        s->setRange(0, 1000);
        s->setSingleStep(10);
        s->setFocusPolicy(Qt::NoFocus);
        s->hide();
        // Connected last, so that setting the bar up cannot reach the handlers.
        connect(s, &QScrollBar::valueChanged, this, scrolled);
        return s;
    };
    const auto browserScrolled = [this] { events_.browserScrolled(); };
    // The bars are children of the page, not of the viewport, so they can lie beside the viewport
    // without being clipped by it.
    VScrlBrowser = makeBar(Qt::Vertical, browser, browserScrolled);
    HScrlBrowser = makeBar(Qt::Horizontal, browser, browserScrolled);
    // The bars start at the viewport's top and left edges; the layout sets the other coordinate.
    VScrlBrowser->setGeometry(0, twips_.toPixelsY(360), bar, 100);
    HScrlBrowser->setGeometry(twips_.toPixelsX(60), 0, 100, bar);

    QWidget *player = SSTabPanel->page(1);
    PicContena = new QWidget(player);
    PicContena->setAutoFillBackground(true);
    ImgStretch = new StretchView(PicContena);
    // A click on the picture zooms it.
    ImgStretch->setCursor(zoomCursor());
    ImgStretch->hide();
    connect(ImgStretch, &StretchView::mousePressed, this, [this](QMouseEvent *e) { events_.pictureMouseDown(e); });
    const auto pictureScrolled = [this] { events_.pictureScrolled(); };
    HScrlPict = makeBar(Qt::Horizontal, player, pictureScrolled);
    VScrlPict = makeBar(Qt::Vertical, player, pictureScrolled);
    // The keys reach the window's key rules alone: the viewport holds the focus on this tab and
    // does nothing with a key, and no bar takes the focus to act on a key a second time.
    PicContena->setFocusPolicy(Qt::StrongFocus);
    VScrlPict->setGeometry(0, twips_.toPixelsY(360), bar, 100);
    HScrlPict->setGeometry(twips_.toPixelsX(60), 0, 100, bar);

    QWidget *tree = SSTabPanel->page(2);
    TVDirList = new QTreeWidget(tree);
    TVDirList->setHeaderHidden(true);
    // Clicks and selection are reported separately: a click on a node that is already selected
    // changes no selection, and the arrow keys change it without a click.
    connect(TVDirList, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { events_.treeNodeClicked(PanelPlacesWindow::nodeOf(item)); });
    connect(TVDirList, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem *> chosen = TVDirList->selectedItems();
        // An emptied selection, for example after the tree is cleared, is reported as node -1.
        events_.treeNodeSelected(chosen.isEmpty() ? -1 : PanelPlacesWindow::nodeOf(chosen.first()));
    });
    // Starting places until a layout sets others. The three share one rectangle because they lie
    // on different pages; at 15 twips per pixel its corner is at 4, 24 pixels.
    placeTw(TVDirList, 60, 360, 4000, 2000);
    placeTw(PicBrowserContena, 60, 360, 4000, 2000);
    placeTw(PicContena, 60, 360, 4000, 2000);
}

// These controls belong to inner_ and not to a tab page, so they do not come and go with a tab;
// they stay hidden until something shows them.
void FrmPanel::buildFilterPanel()
{
    LblName = new QLabel(QStringLiteral("検索ﾊﾟﾀｰﾝ"), inner_);
    TxtSearchPat = new QLineEdit(inner_);
    LblExt = new QLabel(QStringLiteral("ﾌｧｲﾙの種類"), inner_);
    LstSearchPat = new QListWidget(inner_);
    CmdOK = new QPushButton(QStringLiteral("OK"), inner_);
    CmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), inner_);
    CmdAll = new QPushButton(QStringLiteral("全て"), inner_);
    // The list's type is spelled out because the pointers are of different classes, and no common
    // type would be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{LblName, TxtSearchPat, LblExt, LstSearchPat, CmdOK, CmdCancel, CmdAll})
        w->hide();
    // The call carries no row, so the receiver has to take it from the list. The key rule in
    // eventFilter makes the same call.
    connect(LstSearchPat, &QListWidget::itemDoubleClicked, this, [this] { events_.filterRowFlipped(); });
    connect(CmdOK, &QPushButton::clicked, this, [this] { events_.filterOk(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { events_.filterCancel(); });
    connect(CmdAll, &QPushButton::clicked, this, [this] { events_.filterAll(); });
}

void FrmPanel::buildBottom()
{
    StatusBar = new StatusPanel(inner_);
    StatusBar->setPanelWidths(twips_.toPixelsX(5292), twips_.toPixelsX(3528));
    ProgressBar = new QProgressBar(inner_);
    ProgressBar->setTextVisible(false);
    ProgressBar->hide();
    // At 15 twips per pixel the button bars are 26 pixels high and the bottom row 22.
    const int toolbarH = twips_.toPixelsY(390);
    const int bottomH = twips_.toPixelsY(330);
    Toolbar->setFixedHeight(toolbarH);
    ToolbarCmd->setFixedHeight(toolbarH);
    StatusBar->setFixedHeight(bottomH);
    ProgressBar->setFixedHeight(bottomH);
    // The height comes from the size hint, so the list fits its font whatever the twips scale is.
    CmbCDList->setGeometry(0, twips_.toPixelsY(60), twips_.toPixelsX(2385), CmbCDList->sizeHint().height());
}

// The four getters measure the frame, decoration included, and the setters below take the same
// measure, so a stored value can be given back unchanged.
double FrmPanel::LeftTw() const { return twips_.fromPixelsX(frameGeometry().x()); }
double FrmPanel::TopTw() const { return twips_.fromPixelsY(frameGeometry().y()); }
double FrmPanel::WidthTw() const { return twips_.fromPixelsX(frameGeometry().width()); }
double FrmPanel::HeightTw() const { return twips_.fromPixelsY(frameGeometry().height()); }

// For a top-level window move() places the frame's corner, which matches frameGeometry(). The
// other coordinate must come from there too; geometry() would shift the window by its border or
// title bar.
void FrmPanel::setLeftTw(double v) { move(twips_.toPixelsX(v), frameGeometry().y()); }
void FrmPanel::setTopTw(double v) { move(frameGeometry().x(), twips_.toPixelsY(v)); }

// resize() would take the value as the inner size: with 8-pixel borders left and right, each
// saving and restoring would widen the window by 16 pixels. FrameSizer subtracts the decoration.
void FrmPanel::setWidthTw(double v) { frameSizer_->setFrameWidth(twips_.toPixelsX(v)); }

void FrmPanel::setHeightTw(double v) { frameSizer_->setFrameHeight(twips_.toPixelsY(v)); }

// The inner size is that of the central widget, so neither the frame nor the menu bar is counted.
double FrmPanel::ScaleWidthTw() const { return twips_.fromPixelsX(inner_->width()); }
double FrmPanel::ScaleHeightTw() const { return twips_.fromPixelsY(inner_->height()); }

// Gives 1 for minimized, 2 for maximized and 0 otherwise. Qt can hold both flags at once, and a
// maximized window that was then minimized must count as minimized, so that test comes first.
int FrmPanel::WindowStateVb() const
{
    if (isMinimized())
        return 1;
    if (isMaximized())
        return 2;
    return 0;
}

// Minimizing adds its flag to those already set, so a maximized window stays marked as maximized
// for when it is restored. A value other than 1 or 2 clears both flags and gives the normal
// window.
void FrmPanel::setWindowStateVb(int state)
{
    if (state == 2)
        setWindowState(windowState() | Qt::WindowMaximized);
    else if (state == 1)
        setWindowState(windowState() | Qt::WindowMinimized);
    else
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
}

void FrmPanel::placeTw(QWidget *w, double left, double top, double width, double height) const
{
    w->setGeometry(twips_.toPixels(left, top, width, height));
}

// The reverse of placeTw, relative to the parent. The geometry is held in whole pixels, so the
// result can differ by a fraction of a pixel from what placeTw was given.
QRectF FrmPanel::geometryTw(const QWidget *w) const
{
    return twips_.fromPixels(w->geometry());
}

// Closes without asking: with the flag set, closeEvent does not call queryUnload, but unload still
// runs.
void FrmPanel::closeNow()
{
    closing_ = true;
    close();
}

// A refusal from queryUnload keeps the window open, and unload is then not called. Once leave is
// given, unload runs before the event is accepted, while the controls still exist.
void FrmPanel::closeEvent(QCloseEvent *event)
{
    if (!closing_ && !events_.queryUnload()) {
        event->ignore();
        return;
    }
    events_.unload();
    event->accept();
}

void FrmPanel::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    events_.resized();
}

void FrmPanel::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // A change of state is reported even if no resize comes with it. Maximizing usually brings
    // both, so the receiver of resized() must bear being called twice for one change.
    if (event->type() == QEvent::WindowStateChange)
        events_.resized();
}

// Sees the events of all objects in the application, other windows included, so each rule first
// checks whom the event is for. Returning true ends the event here; whatever no rule takes goes on
// to its receiver.
bool FrmPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        // The wheel over the grid or the picture moves its scroll bar, as dragging the bar does.
        QScrollBar *bar = nullptr;
        // The grid's wheel rule lies with events_; when it declines, the event takes its normal
        // way.
        if (watched == PicBrowser || watched == PicBrowserContena)
            return events_.browserWheel(static_cast<QWheelEvent *>(event)) || QMainWindow::eventFilter(watched, event);
        if (watched == ImgStretch || watched == PicContena)
            bar = shownBar(VScrlPict, HScrlPict);
        if (bar) {
            // The bar's own event passes through this filter again, but the bar is none of the
            // widgets tested above, so it is not redirected a second time. With no bar shown the
            // wheel is left to Qt.
            QApplication::sendEvent(bar, event);
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(watched);
        // Keys also pass through here on their way to the native window object, which is no
        // QWidget and gives a null w. The window test leaves the keys of dialogs and open menus
        // alone.
        if (w && w->window() == this && isActiveWindow()) {
            // Only the first delivery of a key counts (Qt also hands it to the parents).
            auto *key = static_cast<QKeyEvent *>(event);
            // With no focus widget, Qt delivers the key to the window itself, and that delivery
            // counts instead. A key that keyDown takes does not reach the focused control.
            if (w == QApplication::focusWidget() || (!QApplication::focusWidget() && w == this))
                if (events_.keyDown(key))
                    return true;
            // Space or Enter in the filter list flips its row, as a double click does.
            const bool flipKey = key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            // Reached when keyDown has left the key alone, so the window's key rules come before
            // the list's.
            if (w == LstSearchPat && w == QApplication::focusWidget() && flipKey) {
                events_.filterRowFlipped();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace lv
