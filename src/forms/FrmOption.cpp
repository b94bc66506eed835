/*
 * Creates the controls of the four option pages and the button row, leaving their contents and
 * nearly all their signals to the code that uses the form. Most pages use layouts, which also give
 * the controls their parents. The Key page is placed by hand, because its drop-down moves over it.
 * The one behaviour here is the event filter on the key list: it makes the pressed row current and
 * then reports the press in page coordinates through keyListPressed.
 */
#include "forms/FrmOption.h"

#include "forms/TabColumnDelegate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace lv {

FrmOption::FrmOption(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Lumivue ｵﾌﾟｼｮﾝ"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *column = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    column->addWidget(SSTab1);

    // Desktop
    auto *desktop = new QWidget;
    auto *d = new QVBoxLayout(desktop);
    d->addWidget(new QLabel(QStringLiteral("送り時間設定")));
    HSrlTime = new QScrollBar(Qt::Horizontal);
    // The range keeps the value from reaching 0.
    HSrlTime->setRange(1, 600);
    HSrlTime->setPageStep(10);
    LblTime = new QLabel;
    auto *time = new QHBoxLayout;
    time->addWidget(HSrlTime, 1);
    time->addWidget(LblTime);
    d->addLayout(time);
    auto *colorFrame = new QGroupBox(QStringLiteral("背景色"));
    auto *c = new QHBoxLayout(colorFrame);
    CmbColor = new QComboBox;
    ShpBG = new QFrame;
    ShpBG->setFrameShape(QFrame::Box);
    // A plain frame does not paint its background; with this set, the palette's window colour
    // fills the sample.
    ShpBG->setAutoFillBackground(true);
    ShpBG->setFixedSize(48, 24);
    c->addWidget(CmbColor, 1);
    c->addWidget(ShpBG);
    d->addWidget(colorFrame);
    d->addWidget(new QLabel(QStringLiteral("Browserの絵の大きさ")));
    CmbSize = new QComboBox;
    d->addWidget(CmbSize);
    d->addStretch();
    SSTab1->addTab(desktop, QStringLiteral("Desktop"));

    // Folder
    auto *folder = new QWidget;
    auto *f = new QVBoxLayout(folder);
    LstDir = new QListWidget;
    // A view does not own its delegate, so the list is made its parent and deletes it.
    LstDir->setItemDelegate(new TabColumnDelegate(LstDir));
    f->addWidget(LstDir, 1);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("ﾌｫﾙﾀﾞ")));
    TxtFolda = new QLineEdit;
    row->addWidget(TxtFolda, 1);
    CmdDir = new QPushButton(QStringLiteral("参照"));
    row->addWidget(CmdDir);
    f->addLayout(row);
    SSTab1->addTab(folder, QStringLiteral("Folder"));

    // Key: the drop-down floats beside the list, where the row was clicked.
    auto *key = new QWidget;
    // Given the page as parent directly, with no layout, so its geometry stays fixed when the
    // dialog grows.
    LstKey = new QListWidget(key);
    LstKey->setGeometry(8, 8, 260, 300);
    // The key names stand in one column whatever the widths of the commands' names.
    LstKey->setItemDelegate(new TabColumnDelegate(LstKey));
    // Mouse presses over a list arrive at its viewport, not at the list itself, so the filter has
    // to sit there.
    LstKey->viewport()->installEventFilter(this);
    // Created after the list under the same parent, so it is stacked above the list where they
    // overlap. No layout holds it, so it can be moved to the pressed row.
    CmbKeyTbl = new QComboBox(key);
    CmbKeyTbl->setFixedWidth(130);
    CmbKeyTbl->hide();
    SSTab1->addTab(key, QStringLiteral("Key"));

    // Switch
    auto *sw = new QWidget;
    auto *s = new QVBoxLayout(sw);
    ChkEndSave = new QCheckBox(QStringLiteral("毎終了時に設定保存"));
    ChkFname = new QCheckBox(QStringLiteral("ﾌｧｲﾙ名を表示しない"));
    s->addWidget(ChkEndSave);
    s->addWidget(ChkFname);
    auto *autoFrame = new QGroupBox(QStringLiteral("自動連続表示"));
    auto *a = new QVBoxLayout(autoFrame);
    ChkBrowserGet = new QCheckBox(QStringLiteral("Browser - ｱﾙﾊﾞﾑを作る"));
    ChkSearchGet = new QCheckBox(QStringLiteral("Search - ｱﾙﾊﾞﾑを作る"));
    ChkStart = new QCheckBox(QStringLiteral("関連付け起動"));
    ChkAlbum = new QCheckBox(QStringLiteral("ｱﾙﾊﾞﾑを開く"));
    for (QCheckBox *box : {ChkBrowserGet, ChkSearchGet, ChkStart, ChkAlbum})
        a->addWidget(box);
    s->addWidget(autoFrame);
    auto *cacheFrame = new QGroupBox(QStringLiteral("ｷｬｯｼｭﾌｧｲﾙ"));
    auto *g = new QGridLayout(cacheFrame);
    ChkCacheFolder = new QCheckBox(QStringLiteral("ﾌｫﾙﾀﾞ"));
    ChkCacheAlbum = new QCheckBox(QStringLiteral("ｱﾙﾊﾞﾑ"));
    TxtLowCache = new QLineEdit;
    TxtLowCache->setMaximumWidth(70);
    VSclCache = new QScrollBar(Qt::Vertical);
    // The bar's bounds do not limit what is typed into TxtLowCache; that field has no validator
    // here.
    VSclCache->setRange(1, 9999);
    VSclCache->setFixedHeight(40);
    g->addWidget(ChkCacheFolder, 0, 0);
    g->addWidget(ChkCacheAlbum, 1, 0);
    // The field, its bar and the label span both rows, so the one number stands beside both check
    // boxes.
    g->addWidget(TxtLowCache, 0, 1, 2, 1);
    g->addWidget(VSclCache, 0, 2, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("個以上なら作る")), 0, 3, 2, 1);
    s->addWidget(cacheFrame);
    s->addStretch();
    SSTab1->addTab(sw, QStringLiteral("Switch"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    CmdOK = new QPushButton(QStringLiteral("OK"));
    CmdOK->setDefault(true);
    CmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"));
    CmdHelp = new QPushButton(QStringLiteral("ﾍﾙﾌﾟ"));
    for (QPushButton *b : {CmdOK, CmdCancel, CmdHelp}) {
        // With autoDefault on, a focused Cancel or Help would become the default button and take
        // Enter; off, Enter stays with OK.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    CmdOK->setDefault(true);
    column->addLayout(buttons);
    resize(460, 420);
}

// Watches the key list's viewport for presses of any mouse button; other events take the usual
// way.
bool FrmOption::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == LstKey->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The position is relative to the viewport. It is mapped to the page, the parent of
        // CmbKeyTbl, so a receiver can place the drop-down with it directly.
        const QPoint onPage = LstKey->viewport()->mapTo(LstKey->parentWidget(), mouse->position().toPoint());
        // The list selects the row first, then the drop-down follows it.
        const bool handled = QDialog::eventFilter(watched, event);
        // A press below the last row finds no item, which gives row -1 and leaves no current row;
        // receivers of the signal must allow for that.
        LstKey->setCurrentRow(LstKey->row(LstKey->itemAt(mouse->position().toPoint())));
        // Emitted after the row is set, so a directly connected receiver can read the pressed row
        // from the list.
        emit keyListPressed(mouse->button(), onPage);
        // The press is normally not consumed, so the list still handles it after the signal.
        return handled;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace lv
