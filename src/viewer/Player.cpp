#include "viewer/Player.h"

#include "browser/Selection.h"
#include "core/App.h"
#include "forms/FrmPanel.h"
#include "sources/PictureLoader.h"
#include "sources/SusieHost.h"
#include "viewer/PictureDisplay.h"

#include <cmath>

namespace lv {

namespace {
// Rows of the type table whose files carry their colour depth in a bitmap header.
constexpr int BitmapRow = 0;
constexpr int RleRow = 4;
} // namespace

void Player::ShowCurrent()
{
    App &a = app_;
    ListState &l = a.list;
    if (l.PictCount == 0)
        return;
    if (l.CurPict >= l.PictCount || l.CurPict < 0)
        l.CurPict = 0;
    a.selection().CheckExecMenu(l.CurPict + l.DirCount);
    PictEntry &e = l.PictList[l.CurPict];
    if ((e.TypeNo == BitmapRow || e.TypeNo == RleRow) && e.ColorBits == 0)
        e.ColorBits = a.susie().GetColorSize(e.path());
    // A display of 256 colours or fewer cannot show a picture of more.
    if (e.ColorBits != 0 && a.core.ScreenColors <= 256 && std::pow(2.0, e.ColorBits) > 256) {
        a.loader().ShowText(QStringLiteral("表示できる色数ではありません。"));
        return;
    }
    a.display().PDisplay(e.path());
    SyncMarkButton();
}

void Player::SyncMarkButton()
{
    App &a = app_;
    const ListState &l = a.list;
    const int cell = l.CurPict + l.DirCount;
    bool marked = false;
    for (int i = 1; i <= l.selCount() && i < l.SelList.size(); ++i)
        marked = marked || l.SelList[i] == cell;
    ButtonBar &bar = *a.panel().ToolbarCmd;
    bar.setValue(bar.position(QStringLiteral("Mark")), marked);
}

} // namespace lv
