#pragma once
// The slide-show player: walking the current list like a tape deck, driven by the program's
// one timer, which it owns, in the main window and in the full-screen view alike.
#include <QString>
#include <QTimer>

namespace lv {

class App;
class ScreenWindow;

// Which window a player command comes from; a few steps differ between the two.
enum class PlayWindow { Main, FullScreen };

class Player
{
public:
    explicit Player(App &app);

    // The eleven words of the player buttons, mode or step.
    static bool isPlayerWord(const QString &word);
    static bool isModeWord(const QString &word);
    // Carries out a player word as the given window's column says.
    void PlayCommand(const QString &word, PlayWindow window);

    void StartForward();
    // A list just opened, shown from its first picture on the picture tab and played forward;
    // the first picture, shown by the tab change, stays a full period.
    void StartOnPictureTab();
    void StopShow();
    // The timer's tick: counts down the current picture's period and steps when it is over.
    void Tick();

    void ShowCurrent();
    // The Mark buttons are down while the picture shown is marked.
    void SyncMarkButton();
    // The buttons mirror the player's state: the Mark buttons show MarkDown, the mode buttons
    // show PlayMode running.
    void ShowMark();
    void ShowPlayMode();

    // Menus "繰り返し(&K)", "先頭(&T)" and "最後(&E)".
    void mnuRepeat();
    void mnuDispTop();
    void mnuDispEnd();
    bool repeatOn() const;

    // True while ShowCurrent (or a message box it opened) is still running.
    bool showing() const { return showing_ > 0; }

    // The program's one timer: it ticks for the show and for a close held back.
    bool timerRunning() const { return timer_.isActive(); }
    int timerInterval() const { return timer_.interval(); }
    // The timer itself, for whoever watches its ticks.
    const QTimer &timer() const { return timer_; }
    // Ticks every `intervalMs` from now on (a close waiting for GV or the LZH library).
    void startTicking(int intervalMs) { startTimer(intervalMs); }
    // Stops the ticks whatever waits for them (the end of the run).
    void endTicking() { timer_.stop(); }

    // The full-screen window, whose toolbar shows the player too, while it exists (null when it
    // closes).
    void setScreenWindow(ScreenWindow *window) { screen_ = window; }

private:
    void startMode(const QString &word, PlayWindow window);
    void stepPrev(PlayWindow window);
    void stepNext(PlayWindow window);
    void stepFolder(bool forward, PlayWindow window);
    // Where the show goes from a position, by the tick's wrap rules: the next position, or the
    // picture it ends on (forward onto the last picture, reverse onto picture 0).
    struct Step {
        int position;
        bool endOfShow;
    };
    Step stepFrom(int position, int direction) const;
    // The tick's step 3: where the show goes from CurPict, or how it ends.
    void advance();
    void endOfShow();
    void statusRefresh();
    void startTimer(int intervalMs);
    void stopTimer();

    // ShowCurrent's steps: the colour depth of bitmap rows, the colour test, decode and show.
    void readColourDepth(int index);
    bool refusedByColours(int index) const;
    void decodeAndShow(int index);
    // Decodes ahead what the next steps will show: the next pictures in the play direction (a
    // few, so that Cue and Rev outrun one decode; round the end of the list with Repeat), or both
    // neighbours while the show stands.
    void readAhead(int index);

    App &app_;
    QTimer timer_;
    ScreenWindow *screen_ = nullptr;
    int showing_ = 0;
};

} // namespace lv
