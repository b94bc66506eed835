#pragma once
// The end of the program: a close is held back while GV, the LZH library or long work that
// lets events run is busy, and finished by the timer once they are done; the unload removes
// the temporary albums, ends GV, closes help and saves the settings when so set.
namespace lv {

class App;

class Shutdown
{
public:
    explicit Shutdown(App &app) : app_(app) {}

    // The menu command "終了(&X)": the same road as the window's close box.
    void mnuEnd();
    // Before the main window unloads; false holds the close back.
    bool QueryUnload();
    void Unload();
    // The first step of the timer tick; true when the tick has nothing else to do.
    bool Tick();

    // Long work runs below the current event: a grid drawing, a tree build, a modal dialog.
    bool workRunning() const;

    // An end asked from outside the window (SIGTERM, SIGINT, SIGHUP). Once the start-up is over
    // it takes the close box's road; during the start-up (which draws the first folder and may
    // ask questions) it stops the work under way and the close follows as soon as the start-up
    // is over, so that the program never ends without its unload.
    void EndAsked();
    void StartUpOver();
    // The unload has run: the window has closed and the program is ending.
    bool unloaded() const { return unloaded_; }

private:
    void holdBack();
    void stopWork();

    App &app_;
    bool startUpOver_ = false;
    bool endAsked_ = false;
    bool unloaded_ = false;
};

} // namespace lv
