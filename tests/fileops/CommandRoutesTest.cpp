// The menus and buttons of the main window that reach the file operations.
#include "FileOpsKit.h"

#include "core/PanelDispatch.h"
#include "fileops/FileCopier.h"

#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

TEST(FileOperationRoutes, MenusAndButtonsReachTheCommands)
{
    FileOpsKit k;
    k.picture("a.bmp", "a");
    k.list({"a.bmp"}, {0});
    PanelDispatch &d = k.app().dispatch();

    // The copy: menu and button ask for the destination (cancelled here).
    d.menuClicked(QStringLiteral("mnuFileCopy"));
    d.toolbarClicked(QStringLiteral("dub"));
    EXPECT_EQ(k.dialogs().fileRequests.size(), 2);

    // The deletion in the folder view: menu and button ask first (No here).
    k.dialogs().answers << MsgAnswer::No << MsgAnswer::No;
    d.menuClicked(QStringLiteral("mnuDel"));
    d.toolbarClicked(QStringLiteral("Delete"));
    EXPECT_EQ(k.dialogs().texts(), QStringList(2, QStringLiteral("ﾏｰｸしたﾌｧｲﾙを削除してもよろしいですか？\r\r1個のﾌｧｲﾙ「a.bmp」をごみ箱へ移します。")));
    EXPECT_TRUE(exists(k.pics() + "a.bmp"));

    // The external program: both menu entries name a program that is not there.
    k.dialogs().asked.clear();
    for (int row = 0; row <= k.app().types.TypeLast; ++row)
        k.app().types.TypeTable[row].ExtProgram = k.pics() + "nowhere";
    k.app().grid.ClickedPict = 0;
    d.menuClicked(QStringLiteral("mnuExec"));
    d.menuClicked(QStringLiteral("mnuExecR"));
    EXPECT_EQ(k.dialogs().texts(), QStringList(2, k.pics() + "nowhere が見つかりません"));
}
