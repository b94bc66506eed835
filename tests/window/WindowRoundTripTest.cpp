// Saving the settings and starting again gives back the same window: its place and its size,
// decoration included, under a window manager that frames it and without one. Run on a real
// display (Xvfb, with and without openbox) by run_window_tests.sh.
#include "MemorySettings.h"
#include "ScriptedDialogs.h"

#include "core/App.h"
#include "core/SettingsStore.h"
#include "forms/FrmPanel.h"
#include "forms/PanelWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

// Readable texts in the failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using namespace lv;
using namespace lv::test;

namespace {

using Store = QMap<QString, QString>;

// Starts the program on `stored`, lets the window be shown and framed, saves the settings.
Store startShowAndSave(const Store &stored)
{
    QTemporaryDir appDir;
    auto values = std::make_shared<Store>(stored);
    AppEnvironment env;
    env.window = makePanelWindow;
    env.appDir = appDir.path();
    env.dialogs = std::make_unique<ScriptedDialogs>();
    env.settings = std::make_unique<MemorySettings>(values);
    env.fixedTwips = 15;
    App app(std::move(env));
    app.Main({});
    FrmPanel &f = app.panel();
    // The window manager frames the window some time after it is shown.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 1500)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    app.settings().SaveRegster();
    f.closeNow();
    return *values;
}

} // namespace

TEST(WindowRoundTrip, SavingAndStartingAgainGivesBackTheSameWindow)
{
    const Store asked{{"Left", "1500"}, {"Top", "1200"}, {"Width", "9000"}, {"Height", "6000"}};
    const Store first = startShowAndSave(asked);
    const Store second = startShowAndSave(first);
    const Store third = startShowAndSave(second);
    for (const char *key : {"Left", "Top", "Width", "Height"}) {
        // Within a pixel of 15 twips, and no drift from one cycle to the next.
        bool written = false;
        const double saved = first.value(key).toDouble(&written);
        ASSERT_TRUE(written) << key;   // a missing key would read as 0
        EXPECT_NEAR(saved, asked.value(key).toDouble(), 15) << key;
        EXPECT_EQ(second.value(key), first.value(key)) << key;
        EXPECT_EQ(third.value(key), second.value(key)) << key;
    }
}
