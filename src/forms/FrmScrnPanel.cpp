/*
 * Builds a frameless top-level window and turns what happens in it into calls on one ScreenEvents
 * object. Clicks on the toolbar, mouse input on the picture and scroll bar changes arrive through
 * signals connected in the constructor. Keys, presses on the viewport or with the right button on
 * the toolbar, and the wheel are caught earlier, by an event filter on the whole application that
 * lives as long as the window. Closing takes two steps: an ordinary close is refused and reported,
 * and one made through closeQuietly goes through.
 */
#include "forms/FrmScrnPanel.h"

#include "forms/ButtonBar.h"
#include "forms/ButtonIcons.h"
#include "forms/StretchView.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

namespace lv {

namespace {

QVector<ButtonSpec> screenButtons()
{
    // Tips hold Japanese text and need fromUtf8; the keys are plain ASCII, for which Latin-1 is
    // enough.
    auto b = [](const char *key, const char *tip, int image, ButtonKind kind = ButtonKind::Button) {
        return ButtonSpec{QString::fromLatin1(key), QString::fromUtf8(tip), image, kind, 0};
    };
    const ButtonSpec sep{QString(), QString(), 0, ButtonKind::Separator, 0};
    return {
        b("PrevDir", "前のﾃﾞｨﾚｸﾄﾘ", 1), b("Rev", "早戻し", 2),  b("Revers", "逆送り", 4), b("RevSlow", "逆ｽﾛｰ", 6),
        b("Prev", "前", 8),              b("Stop", "停止", 9),   b("Next", "次", 10),       b("Slow", "ｽﾛｰ", 11),
        b("Fwd", "送り", 13),            b("Cue", "早送り", 15), b("NextDir", "次のﾃﾞｨﾚｸﾄﾘ", 17),
        sep,
        b("left", "左に回転", 19),       b("right", "右に回転", 20),
        sep,
        b("Mark", "選択", 21, ButtonKind::Check),
        sep,
        b("Exit", "戻る", 18),
    };
}

// Picks the bar that takes the wheel: the vertical one if both are shown, null if neither is.
// isHidden looks at the bar's own state, so the answer does not depend on the window being on
// screen.
QScrollBar *shownBar(QScrollBar *vertical, QScrollBar *horizontal)
{
    if (!vertical->isHidden())
        return vertical;
    return horizontal->isHidden() ? nullptr : horizontal;
}

} // namespace

// Both references are kept, not copied, so their objects must outlive the window.
FrmScrnPanel::FrmScrnPanel(ScreenEvents &events, const Twips &twips)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), events_(events), twips_(twips)
{
    setWindowTitle(QStringLiteral("Lumivue ﾊﾟﾈﾙ"));
    setObjectName(QStringLiteral("FrmScrnPanel"));
    PicContena = new QWidget(this);
    PicContena->setAutoFillBackground(true);
    // The keys go to the window's key rules and nowhere else: the viewport takes the focus and
    // does nothing with a key.
    PicContena->setFocusPolicy(Qt::StrongFocus);
    ImgStretch = new StretchView(PicContena);
    ImgStretch->setMouseTracking(true);
    ImgStretch->hide();
    connect(ImgStretch, &StretchView::mousePressed, this, [this](QMouseEvent *e) { events_.screenPictureMouseDown(e); });
    connect(ImgStretch, &StretchView::mouseMoved, this, [this](QMouseEvent *e) { events_.screenPictureMouseMove(e); });

    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    HScrlPict = new QScrollBar(Qt::Horizontal, this);
    VScrlPict = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar *s : {HScrlPict, VScrlPict}) {
        s->setRange(0, 1000);
        s->setSingleStep(10);
        // A click on a bar must not take the focus away from the viewport.
        s->setFocusPolicy(Qt::NoFocus);
        s->hide();
        connect(s, &QScrollBar::valueChanged, this, [this] { events_.screenScrolled(); });
    }
    HScrlPict->setGeometry(0, 0, 100, bar);
    VScrlPict->setGeometry(0, 0, bar, 100);

    ToolbarCmd = new ButtonBar(screenButtons(), screenButtonIcon, this);
    ToolbarCmd->setObjectName(QStringLiteral("ScreenToolbarCmd"));
    ToolbarCmd->setAutoFillBackground(true);
    ToolbarCmd->setFixedHeight(twips_.toPixelsY(390));
    // No layout sizes the toolbar, so its width is taken from the size hint, after the fixed
    // height has been applied.
    ToolbarCmd->resize(ToolbarCmd->sizeHint().width(), ToolbarCmd->height());
    ToolbarCmd->hide();
    connect(ToolbarCmd, &ButtonBar::buttonClicked, this, [this](const QString &key) { events_.screenToolbarClicked(key); });

    // Installed last, because the filter compares against the controls created above.
    qApp->installEventFilter(this);
}

// The filter goes first: the base destructor deletes the child widgets, and their events must not
// reach a half-destroyed window.
FrmScrnPanel::~FrmScrnPanel() { qApp->removeEventFilter(this); }

double FrmScrnPanel::WidthTw() const { return twips_.fromPixelsX(width()); }
double FrmScrnPanel::HeightTw() const { return twips_.fromPixelsY(height()); }

void FrmScrnPanel::placeTw(QWidget *w, double left, double top, double width, double height) const
{
    w->setGeometry(twips_.toPixels(left, top, width, height));
}

QRectF FrmScrnPanel::geometryTw(const QWidget *w) const
{
    return twips_.fromPixels(w->geometry());
}

void FrmScrnPanel::closeQuietly()
{
    // Never set back, so every later close is accepted too.
    quiet_ = true;
    close();
}

void FrmScrnPanel::closeEvent(QCloseEvent *event)
{
    if (!quiet_) {
        // The program closes the window itself, through its own way out.
        event->ignore();
        events_.screenUnload();
        return;
    }
    event->accept();
}

// A press lands on the innermost widget, such as a button, so the parents are climbed until the
// toolbar is met; a null object gives false.
bool FrmScrnPanel::belongsToToolbar(const QObject *o) const
{
    for (; o; o = o->parent())
        if (o == ToolbarCmd)
            return true;
    return false;
}

bool FrmScrnPanel::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    // The filter sees the events of the whole application; objects that are not widgets, and
    // widgets of other windows, are left alone.
    if (!w || w->window() != this)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Only the first delivery of a key counts (Qt also hands it to the parents).
        const bool first = w == QApplication::focusWidget() || (!QApplication::focusWidget() && w == this);
        if (first) {
            // A consumed key stops here, so a modifier press is reported only when screenKeyDown
            // declined it.
            if (events_.screenKeyDown(key))
                return true;
            if (key->key() == Qt::Key_Shift || key->key() == Qt::Key_Control || key->key() == Qt::Key_Alt)
                events_.screenModifiersChanged(key->modifiers());
        }
        break;
    }
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        // QKeyEvent::modifiers gives the state after the event: releasing Shift reports a set
        // without Shift, and pressing it one with Shift.
        if (w == QApplication::focusWidget() || (!QApplication::focusWidget() && w == this))
            events_.screenModifiersChanged(key->modifiers());
        break;
    }
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched == PicContena) {
            events_.viewportMouseDown(mouse);
            return true;
        }
        if (mouse->button() == Qt::RightButton && belongsToToolbar(watched)) {
            events_.screenToolbarRightPressed();
            return true;
        }
        break;
    }
    case QEvent::Wheel:
        if (watched == ImgStretch || watched == PicContena) {
            if (QScrollBar *bar = shownBar(VScrlPict, HScrlPict)) {
                // The bar's own wheel handling moves the value, which leads to screenScrolled. The
                // resent event passes this filter again, but watched is then the bar, so it does
                // not loop.
                QApplication::sendEvent(bar, event);
                return true;
            }
        }
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace lv
