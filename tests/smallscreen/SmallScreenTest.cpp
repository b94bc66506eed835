// Windows that must stay whole on a small screen (a laptop's 1024 by 600 pixels).
#include "AppSandbox.h"
#include "TopLevel.h"
#include "TestEnv.h"

#include "core/HelpViewer.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

TEST(SmallScreen, TheHelpWindowFitsOnIt)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // CTest gives this program its small screen; anywhere else the check would prove nothing.
    ASSERT_EQ(screen.height(), 600) << "run through ctest, which gives the small screen";

    AppSandbox box;
    box.putInAppDir(testenv::binDir() + QStringLiteral("/lumivue.hlp"), QStringLiteral("lumivue.hlp"));
    App &app = box.start();
    app.help().ShowHelp(1);
    QTextBrowser *window = topLevel<QTextBrowser>("HelpWindow");
    ASSERT_NE(window, nullptr);
    EXPECT_LE(window->frameGeometry().height(), screen.height());
    EXPECT_LE(window->frameGeometry().width(), screen.width());
    // Still a window to read in.
    EXPECT_GE(window->height(), screen.height() / 2);
}

} // namespace
