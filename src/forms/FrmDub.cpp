/*
 * Shows the progress of a copy that runs outside the form and holds the window open until cmdClose
 * is enabled. Becoming active, or failing that being shown, calls `activated`, which is expected
 * to set Started. The stop button merely raises StopRequested. Escape and the close box both ask
 * mayClose, and each resize places the controls again.
 */
#include "forms/FrmDub.h"

#include "platform/Twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace lv {

namespace {

// Sizes in twips.
constexpr double ButtonWidth = 1215;
constexpr double ButtonHeight = 375;
constexpr double InnerWidth = 7200;
constexpr double InnerHeight = 4200;

} // namespace

FrmDub::FrmDub(const Twips &twips, QWidget *parent) : QDialog(parent), twips_(twips)
{
    setObjectName(QStringLiteral("FrmDub"));
    setWindowTitle(QStringLiteral("ﾌｧｲﾙの複写"));
    setModal(true);
    LstCopyFile = new QListWidget(this);
    LstCopyFile->setObjectName(QStringLiteral("LstCopyFile"));
    PBarCount = new QProgressBar(this);
    PBarCount->setObjectName(QStringLiteral("PBarCount"));
    // A range of 0 to 0 makes Qt draw a busy bar until real bounds are set.
    PBarCount->setRange(0, 0);
    PBarCount->setValue(0);
    PBarCount->setTextVisible(false);
    cmdStop = new QPushButton(QStringLiteral("中止"), this);
    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    cmdStop->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("閉じる"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    cmdClose->setEnabled(false);
    connect(cmdStop, &QPushButton::clicked, this, [this] { StopRequested = true; });
    connect(cmdClose, &QPushButton::clicked, this, [this] { accept(); });

    // Loading: the size, centred on the screen; both flags clear.
    resize(twips_.toPixelsX(InnerWidth), twips_.toPixelsY(InnerHeight));
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    StopRequested = false;
    Started = false;
    // A hidden widget gets its resize event only when shown, so the first layout is made by hand.
    layoutControls();
}

// Works in twips and in two passes: the first sets heights and tops, the second lefts and widths.
// Each pass keeps what the other set, and is skipped when the form is too small for it, leaving
// the old places.
void FrmDub::layoutControls()
{
    const double width = twips_.fromPixelsX(this->width());
    const double height = twips_.fromPixelsY(this->height());
    // At a height of 4200 the list gets 4200 - 375 - 90 = 3735 and the row below starts at 3795.
    const double listHeight = height - ButtonHeight - 90;
    if (listHeight > 1)
        LstCopyFile->setGeometry(twips_.toPixels(0, 0, width, listHeight));
    QWidget *const row[] = {PBarCount, cmdStop, cmdClose};
    const double top = height - ButtonHeight - 30;
    if (top > twips_.fromPixelsY(LstCopyFile->height()))
        for (QWidget *w : row)
            w->setGeometry(w->x(), twips_.toPixelsY(top), w->width(), twips_.toPixelsY(ButtonHeight));
    // At a width of 7200: closeLeft 5970, stopLeft 5970 - 45 - 1215 = 4710, and the bar takes the
    // remaining 4665.
    const double closeLeft = width - ButtonWidth - 15;
    const double stopLeft = closeLeft - 45 - ButtonWidth;
    if (stopLeft > 75) {
        const double lefts[] = {0, stopLeft, closeLeft};
        const double widths[] = {stopLeft - 45, ButtonWidth, ButtonWidth};
        for (int i = 0; i < 3; ++i)
            row[i]->setGeometry(twips_.toPixelsX(lefts[i]), row[i]->y(), twips_.toPixelsX(widths[i]), row[i]->height());
    }
}

// The button's enabled state is the one record that the copy has ended; whoever runs the copy must
// enable it.
bool FrmDub::mayClose() const { return cmdClose->isEnabled(); }

void FrmDub::reject()
{
    // Escape closes the form like its close box, and only when the copy has ended.
    if (mayClose())
        QDialog::reject();
}

bool FrmDub::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate && activated)
        activated();
    else if (event->type() == QEvent::Show && !Started)
        // Without a window manager the form may never be activated; the copy starts anyway
        // once the form is on the screen.
        QTimer::singleShot(0, this, [this] {
            // Asked again because activation may have started the copy, or the form may have been
            // hidden, before the timer fired.
            if (!Started && isVisible() && activated)
                activated();
        });
    return handled;
}

void FrmDub::closeEvent(QCloseEvent *event)
{
    if (mayClose())
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void FrmDub::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layoutControls();
}

} // namespace lv
