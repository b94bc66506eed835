#pragma once
// The file-type filter panel, laid over the tab control: which types a folder listing shows
// and the pattern their names must match.
#include <QStringList>
#include <QVector>

namespace lv {

class App;

class TypeFilter
{
public:
    explicit TypeFilter(App &app) : app_(app) {}

    // Menu "ﾌｧｲﾙの種類(&P)" and the toolbar button `Prop`.
    void Show();
    // Flips one row between "□" (off) and "■" (on).
    void FlipRow(int row);
    // A double click, Space or Enter in the list: flips the selected row, or the first one.
    void FlipSelectedRow();
    // "全て": every extension on, once, on its first row.
    void SelectAll();
    void Ok();
    void Cancel();

    bool isShown() const;

private:
    void close();
    void setRow(int row, bool on);
    bool rowIsOn(int row) const;

    App &app_;
    // The panel's rows as shown: the type table's texts, their first character "□" or "■".
    QStringList rows_;
    QVector<bool> on_;
    bool shown_ = false;
};

} // namespace lv
