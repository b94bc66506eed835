#pragma once
// The slide-show player: walking the current list like a tape deck.
namespace lv {

class App;

class Player
{
public:
    explicit Player(App &app) : app_(app) {}

    void ShowCurrent();
    void SyncMarkButton();

private:
    App &app_;
};

} // namespace lv
