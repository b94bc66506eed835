#include "viewer/Player.h"

#include "browser/Selection.h"
#include "browser/StatusLine.h"
#include "browser/PlacesWindow.h"
#include "core/App.h"
#include "core/CommandWindow.h"
#include "core/MainWindow.h"
#include "core/PanelDispatch.h"
#include "platform/VbMath.h"
#include "sources/FileTypes.h"
#include "sources/PictureLoader.h"
#include "sources/SusieHost.h"
#include "viewer/PictureDisplay.h"
#include "viewer/PictureReadAhead.h"
#include "viewer/ScreenWindow.h"
#include "viewer/ViewerWindow.h"

#include <cmath>

namespace lv {

namespace {

constexpr int SlowInterval = 500;
constexpr int FastInterval = 100;

struct PlayModeRow {
    const char *word;
    int direction;
    int intervalMs;
    double speedFactor;   // ticks per picture = PlaySpeed x this, rounded; 0 = one tick
    int image;            // the button's image; the one after it shows the mode running
};

const PlayModeRow Modes[] = {
    {"Fwd", 1, SlowInterval, 1, 13},     {"Slow", 1, SlowInterval, 3, 11},     {"Cue", 1, FastInterval, 0, 15},
    {"Revers", -1, SlowInterval, 1, 4},  {"RevSlow", -1, SlowInterval, 3, 6},  {"Rev", -1, FastInterval, 0, 2},
};

const PlayModeRow *modeRow(const QString &word)
{
    for (const PlayModeRow &m : Modes)
        if (word == QLatin1String(m.word))
            return &m;
    return nullptr;
}

const QString MarkKey = QStringLiteral("Mark");

// Keeps count of running ShowCurrent calls, however they end.
struct ShowingHold {
    explicit ShowingHold(int &n) : n_(n) { ++n_; }
    ~ShowingHold() { --n_; }
    int &n_;
};

} // namespace

Player::Player(App &app) : app_(app)
{
    timer_.setInterval(SlowInterval);
    // The show's pace: a coarse timer may move each tick by up to 5 %.
    timer_.setTimerType(Qt::PreciseTimer);
    // A close held back is finished by the tick before anything else.
    timer_.callOnTimeout([this] { app_.dispatch().timerTick(); });
}

bool Player::isModeWord(const QString &word) { return modeRow(word) != nullptr; }

bool Player::isPlayerWord(const QString &word)
{
    static const QStringList steps = {QStringLiteral("Prev"), QStringLiteral("Next"), QStringLiteral("PrevDir"),
                                      QStringLiteral("NextDir"), QStringLiteral("Stop")};
    return isModeWord(word) || steps.contains(word);
}

void Player::PlayCommand(const QString &word, PlayWindow window)
{
    if (isModeWord(word))
        startMode(word, window);
    else if (word == QLatin1String("Prev"))
        stepPrev(window);
    else if (word == QLatin1String("Next"))
        stepNext(window);
    else if (word == QLatin1String("PrevDir"))
        stepFolder(false, window);
    else if (word == QLatin1String("NextDir"))
        stepFolder(true, window);
    else if (word == QLatin1String("Stop"))
        StopShow();
}

// ---- Modes -----------------------------------------------------------------------------

void Player::startMode(const QString &word, PlayWindow window)
{
    const PlayModeRow *m = modeRow(word);
    if (!m)
        return;
    App &a = app_;
    ListState &l = a.list;
    PlayerState &p = a.playerState;
    stopTimer();
    // The first step shows picture 0 going forward, the last picture going back.
    if (m->direction > 0 && l.CurPict >= l.PictCount)
        l.CurPict = -1;
    if (m->direction < 0 && l.CurPict <= 0)
        l.CurPict = l.PictCount;
    if (window == PlayWindow::FullScreen && screen_)
        screen_->hideToolbar();
    p.TicksPerPicture = m->speedFactor == 0 ? 1 : int(vb::roundHalfEven(a.cfg.PlaySpeed * m->speedFactor));
    p.PlayDirection = m->direction;
    p.TicksLeft = 1;
    startTimer(m->intervalMs);
    p.PlayMode = word;
    ShowPlayMode();
    // The first step comes one tick from now: its pictures start decoding at once.
    if (l.PictCount > 0)
        readAhead(l.CurPict);
}

void Player::StartForward() { startMode(QStringLiteral("Fwd"), PlayWindow::Main); }

void Player::StartOnPictureTab()
{
    App &a = app_;
    // The picture tab still shows a picture of the list before: the new one's first is due.
    a.view.PictPending = true;
    a.mainWindow().places().showTab(tab::Picture);
    if (a.list.PictCount == 0)
        return;
    StartForward();
    if (!a.view.PictPending)
        a.playerState.TicksLeft = a.playerState.TicksPerPicture;
}

void Player::StopShow()
{
    stopTimer();
    app_.playerState.PlayDirection = 0;
    app_.playerState.PlayMode.clear();
    ShowPlayMode();
}

// ---- Steps -----------------------------------------------------------------------------

void Player::stepPrev(PlayWindow window)
{
    ListState &l = app_.list;
    if (l.CurPict <= 0) {
        if (window == PlayWindow::Main)
            app_.dialogs().beep();
        return;
    }
    --l.CurPict;
    ShowCurrent();
    statusRefresh();
}

void Player::stepNext(PlayWindow window)
{
    ListState &l = app_.list;
    if (l.CurPict >= l.PictCount - 1) {
        if (window == PlayWindow::Main)
            app_.dialogs().beep();
        return;
    }
    ++l.CurPict;
    ShowCurrent();
    statusRefresh();
}

void Player::stepFolder(bool forward, PlayWindow window)
{
    ListState &l = app_.list;
    if (forward) {
        // Full screen goes on from the last picture to the first.
        const int last = window == PlayWindow::FullScreen ? l.PictCount : l.PictCount - 1;
        if (l.CurPict >= last)
            return;
    } else if (l.CurPict <= 0) {
        return;
    }
    const bool running = timerRunning();
    const int interval = running ? timer_.interval() : 0;
    stopTimer();
    const auto folderAt = [&l](int i) { return i >= 0 && i < l.PictCount ? l.PictList[i].Folder : QString(); };
    const QString folder = folderAt(l.CurPict);
    if (forward) {
        do
            ++l.CurPict;
        while (l.CurPict < l.PictCount - 1 && folderAt(l.CurPict) == folder);
    } else {
        do
            --l.CurPict;
        while (l.CurPict > 0 && folderAt(l.CurPict) == folder);
    }
    ShowCurrent();
    statusRefresh();
    if (running)
        startTimer(interval);
}

// ---- The tick --------------------------------------------------------------------------

void Player::Tick()
{
    App &a = app_;
    PlayerState &p = a.playerState;
    // The count goes on falling while the outside viewer or the LZH library works, or while the
    // last picture is still being shown (a drive question may be waiting for its answer): the
    // step comes at the first tick after that, and no second load starts inside the first.
    if (p.TicksLeft > 0)
        --p.TicksLeft;
    if (p.TicksLeft > 0 || a.busy.LhaBusy || a.busy.GvBusy || showing())
        return;
    if (a.list.PictCount == 0)
        return;
    advance();
}

Player::Step Player::stepFrom(int position, int direction) const
{
    const int count = app_.list.PictCount;
    const int pos = position + direction;
    // A wrap lands on the first (or last) picture; where that is the only one, it is the end.
    if (direction < 0 && pos < 0)
        return {count - 1, count == 1};
    if (direction > 0 && pos >= count)
        return {0, count == 1};
    if ((direction > 0 && pos >= 0 && pos <= count - 2) || (direction < 0 && pos >= 1 && pos <= count - 1))
        return {pos, false};
    return {pos > 0 ? count - 1 : 0, true};
}

void Player::advance()
{
    ListState &l = app_.list;
    PlayerState &p = app_.playerState;
    const Step next = stepFrom(l.CurPict, p.PlayDirection);
    l.CurPict = next.position;
    if (next.endOfShow) {
        endOfShow();
        return;
    }
    p.TicksLeft = p.TicksPerPicture;
    ShowCurrent();
}

void Player::endOfShow()
{
    PlayerState &p = app_.playerState;
    if (repeatOn()) {
        // The end picture stays its full period; the next step wraps around.
        p.TicksLeft = p.TicksPerPicture;
        ShowCurrent();
        return;
    }
    p.PlayMode.clear();
    p.TicksLeft = 0;
    stopTimer();
    p.PlayDirection = 0;
    ShowCurrent();
    statusRefresh();
    ShowPlayMode();
    app_.dialogs().beep();
}

void Player::statusRefresh() { app_.status().ShowStatus(app_.list.CurPict, StatusDescribe); }

void Player::startTimer(int intervalMs)
{
    timer_.setInterval(intervalMs);
    timer_.start();
}

void Player::stopTimer()
{
    // A close that waits for GV or the LZH library is finished by the tick: it keeps running.
    if (!app_.busy.ClosePending)
        timer_.stop();
}

// ---- Showing ---------------------------------------------------------------------------

void Player::ShowCurrent()
{
    App &a = app_;
    ListState &l = a.list;
    if (l.PictCount == 0)
        return;
    ShowingHold hold(showing_);
    if (l.CurPict >= l.PictCount || l.CurPict < 0)
        l.CurPict = 0;
    const int index = l.CurPict;
    a.selection().CheckExecMenu(index + l.DirCount);
    readColourDepth(index);
    if (refusedByColours(index)) {
        a.loader().ShowText(QStringLiteral("表示できる色数ではありません。"));
        return;
    }
    decodeAndShow(index);
}

void Player::readColourDepth(int index)
{
    PictEntry &e = app_.list.PictList[index];
    if (app_.types.depthInHeader(e.TypeNo) && e.ColorBits == 0)
        e.ColorBits = app_.susie().GetColorSize(e.path());
}

bool Player::refusedByColours(int index) const
{
    // A display of 256 colours or fewer cannot show a picture of more.
    const PictEntry &e = app_.list.PictList[index];
    return e.ColorBits != 0 && app_.core.ScreenColors <= 256 && std::pow(2.0, e.ColorBits) > 256;
}

void Player::decodeAndShow(int index)
{
    app_.display().PDisplay(app_.list.PictList[index]);
    SyncMarkButton();
    readAhead(index);
}

void Player::readAhead(int index)
{
    const ListState &l = app_.list;
    const int direction = app_.playerState.PlayDirection;
    QList<int> positions;
    if (direction == 0) {
        positions = {index + 1, index - 1};
    } else {
        // The steps the show will take, round the end of the list when Repeat is on.
        const bool repeat = repeatOn();
        int at = index;
        while (positions.size() < PictureReadAhead::Slots) {
            const Step next = stepFrom(at, direction);
            if (next.position == index || positions.contains(next.position))
                break;
            positions << next.position;
            if (next.endOfShow && !repeat)
                break;
            at = next.position;
        }
    }
    QStringList paths;
    for (const int k : std::as_const(positions))
        // A name too long for any file is never decoded ahead; its path can be megabytes long.
        if (k >= 0 && k < l.PictCount && FileTypes::CanNameAFile(l.PictList[k].Folder, l.PictList[k].FileName))
            paths << l.PictList[k].path();
    app_.display().readAhead().prepare(paths);
}

void Player::SyncMarkButton()
{
    const ListState &l = app_.list;
    app_.playerState.MarkDown = l.isMarked(l.CurPict + l.DirCount);
    ShowMark();
}

void Player::ShowMark()
{
    App &a = app_;
    const bool down = a.playerState.MarkDown;
    a.mainWindow().commands().setButtonPressed(Toolbar::Player, MarkKey, down);
    if (a.view.FullScreenOn && screen_)
        screen_->setButtonPressed(MarkKey, down);
}

void Player::ShowPlayMode()
{
    App &a = app_;
    if (!a.hasMainWindow())
        return;
    CommandWindow &buttons = a.mainWindow().commands();
    ViewerWindow &viewer = a.mainWindow().viewer();
    ScreenWindow *screen = a.view.FullScreenOn ? screen_ : nullptr;
    // The main window shows the running mode as a pressed, disabled button; both windows show
    // it in the active image too, so that it stands out from the buttons that are only disabled.
    for (const PlayModeRow &m : Modes) {
        const QString word = QLatin1String(m.word);
        const bool running = word == a.playerState.PlayMode;
        const int image = running ? m.image + 1 : m.image;
        buttons.setButtonEnabled(Toolbar::Player, word, !running);
        buttons.setButtonPressed(Toolbar::Player, word, running);
        viewer.setPlayerButtonImage(word, image);
        if (screen)
            screen->setButtonImage(word, image);
    }
}

// ---- Menus -----------------------------------------------------------------------------

bool Player::repeatOn() const { return app_.playerState.Repeat; }

void Player::mnuRepeat()
{
    app_.playerState.Repeat = !app_.playerState.Repeat;
    app_.mainWindow().commands().setMenuChecked(QStringLiteral("mnuRepeat"), app_.playerState.Repeat);
}

void Player::mnuDispTop()
{
    app_.list.CurPict = 0;
    if (app_.window.Tab == tab::Picture && app_.list.PictCount > 0)
        ShowCurrent();
}

void Player::mnuDispEnd()
{
    app_.list.CurPict = app_.list.PictCount - 1;
    if (app_.window.Tab == tab::Picture && app_.list.PictCount > 0)
        ShowCurrent();
}

} // namespace lv
