#pragma once
// The file-type filter panel: which types are listed, and the search pattern.
namespace lv {

class App;

class TypeFilter
{
public:
    explicit TypeFilter(App &app) : app_(app) {}

    void Show();
    void FlipRow(int row);
    void SelectAll();
    void Ok();
    void Cancel();

private:
    App &app_;
};

} // namespace lv
