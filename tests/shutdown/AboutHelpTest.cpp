// The About box's lines for what the running copy can use, and help opened at its topics.
#include "AppSandbox.h"
#include "TopLevel.h"
#include "TestEnv.h"

#include "core/AboutBox.h"
#include "core/HelpViewer.h"
#include "core/PanelDispatch.h"
#include "forms/FrmAbout.h"
#include "forms/FrmPanel.h"
#include "sources/SusieHost.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QApplication>
#include <QKeyEvent>
#include <QAction>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

// The About box open now, a window of its own.
FrmAbout *openAboutBox()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *about = qobject_cast<FrmAbout *>(w); about && about->isVisible())
            return about;
    return nullptr;
}

// Gives the texts in the order they are shown, so comparing with a whole QStringList checks the
// count and order of the lines as well as their wording.
QStringList rows(const QListWidget &list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->text();
    return out;
}

TEST(AboutBox, WithoutLibraryPluginsOrGvOnlyTheColourAndTheTwoMissingLinesShow)
{
    AppSandbox box;
    App &app = box.start();
    app.core.ScreenColors = 256;
    app.dispatch().menuClicked(QStringLiteral("mnuAbout"));
    FrmAbout *about = openAboutBox();
    ASSERT_NE(about, nullptr);
    EXPECT_FALSE(about->isModal());
    EXPECT_EQ(about->windowTitle(), QStringLiteral("Lumivueについて"));
    EXPECT_EQ(about->Label1->text(), QStringLiteral("Lumivue"));
    EXPECT_EQ(about->Label4->text(), QStringLiteral(" Version 1.00"));
    EXPECT_FALSE(about->Label2->text().isEmpty());
    EXPECT_EQ(rows(*about->LstInfo), (QStringList{" 256色まで表示出来ます", "LZHﾌｧｲﾙは検索出来ません", "GVが見つかりません"}));
    // Its title bar asks for a close box and nothing else.
    const Qt::WindowFlags flags = about->windowFlags();
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint));
    about->CmdOK->click();
}

TEST(AboutBox, TheLibraryThePluginsThatAnsweredAndGvEachGetTheirLines)
{
    SandboxOptions options;
    options.withPlugins = true;
    options.withUnlha = true;
    // The options hold unique_ptr members and so cannot be copied; they have to be moved in.
    AppSandbox box(std::move(options));
    App &app = box.start();
    app.core.ScreenColors = 16777216;
    // Set by hand, so the GV line can be tested without a conversation with GV.
    app.types.GvReady = true;
    const QStringList lines = app.about().infoLines();
    // The colour, LZH, version, SUSIE and GV lines make five at least; stopping here also keeps
    // lines[0] to lines[3] in range.
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral(" 16777216色まで表示出来ます"));
    EXPECT_EQ(lines[1], QStringLiteral("LZHﾌｧｲﾙ内の表示が出来ます"));
    // LhaVersion counts in hundredths: 123 would be shown as "1.23".
    EXPECT_EQ(lines[2], QStringLiteral("Unlha32 Version ") + QString::number(app.core.LhaVersion / 100.0, 'f', 2));
    EXPECT_EQ(lines[3], QStringLiteral("SUSIE 32Bit Plug-Inが利用できます"));
    // PluginNames may hold empty entries, which get no line in the box, so they are left out here
    // too.
    QStringList names;
    for (const QString &n : app.susie().PluginNames)
        if (!n.isEmpty())
            names << n;
    // With no names, lines.mid(4, 0) would equal the empty list and the next check would pass
    // without testing anything.
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(lines.mid(4, names.size()), names);
    EXPECT_EQ(lines.last(), QStringLiteral("GVが利用できます"));
}

// Over a window without widgets: the box opens once with its texts, and is brought to the front
// while it is open.
TEST(AboutBox, OpensOnceWithItsTextsOverTheFakeWindow)
{
    SandboxOptions options;
    options.fakeWindow = true;
    AppSandbox box(std::move(options));
    App &app = box.openWindow();
    app.core.ScreenColors = 65536;
    FakeAboutWindow &about = box.fakeWindow().about();
    app.about().mnuAbout();
    ASSERT_TRUE(about.isOpen());
    EXPECT_EQ(about.texts, (QStringList{"Lumivue", " Version 1.00", AboutBox::legalNotice()}));
    EXPECT_EQ(about.infoLines, (QStringList{" 65536色まで表示出来ます", "LZHﾌｧｲﾙは検索出来ません", "GVが見つかりません"}));
    about.infoLines.clear();
    app.about().mnuAbout();
    EXPECT_EQ(about.broughtToFront, 1);
    EXPECT_TRUE(about.infoLines.isEmpty());
    app.about().close();
    EXPECT_FALSE(about.isOpen());
}

class Help : public ::testing::Test
{
protected:
    Help()
    {
        // The help file is copied before the start-up, so it is in AppDir for the program's whole
        // run.
        box.putInAppDir(testenv::binDir() + QStringLiteral("/lumivue.hlp"), QStringLiteral("lumivue.hlp"));
        box.start();
    }
    AppSandbox box;
};

TEST_F(Help, F1OpensTheContentsAndEachTopicOpensAtItsOwnPlace)
{
    App &app = box.app();
    app.dispatch().menuClicked(QStringLiteral("mnuMokuji"));
    QTextBrowser *window = topLevel<QTextBrowser>("HelpWindow");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->source().fragment().isEmpty());
    EXPECT_TRUE(window->toPlainText().contains(QStringLiteral("Lumivue の使い方")));

    // Every topic of the options dialog is an anchor of the file, under its tab's name.
    QFile file(app.help().helpFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const char *tabs[] = {"Desktop", "Folder", "Key", "Switch"};
    for (int topic = 2; topic <= 5; ++topic) {
        const QString anchor = HelpViewer::topicAnchor(topic);
        const QString heading = QStringLiteral("<a name=\"%1\"></a>オプション - %2 タブ").arg(anchor, QLatin1String(tabs[topic - 2]));
        EXPECT_TRUE(text.contains(heading)) << topic;
        app.help().ShowHelp(topic);
        EXPECT_EQ(window->source().fragment(), anchor);
    }
    app.panel().close();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Help, EscapeClosesTheHelpWindowAndF1OpensItAgain)
{
    App &app = box.app();
    app.dispatch().menuClicked(QStringLiteral("mnuMokuji"));
    QTextBrowser *window = topLevel<QTextBrowser>("HelpWindow");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    // Another key leaves it; Escape closes it.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(window, &down);
    EXPECT_TRUE(window->isVisible());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(window, &escape);
    EXPECT_FALSE(window->isVisible());
    app.dispatch().menuClicked(QStringLiteral("mnuMokuji"));
    EXPECT_TRUE(topLevel<QTextBrowser>("HelpWindow")->isVisible());
}

// A new user reads the first page: it tells how the types are switched and that settings are
// kept at the end, in the words of the menu and the options; album titles as the program makes them.
TEST_F(Help, TheFirstPageTellsTheTypesAndTheSettingsKeptAtTheEnd)
{
    App &app = box.app();
    QFile file(app.help().helpFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const QString firstPage = text.left(text.indexOf(QStringLiteral("<h2>目次</h2>")));
    QString typesMenu = app.panel().mnu(QStringLiteral("mnuSearchPat"))->text();
    typesMenu.truncate(typesMenu.indexOf(u'('));
    EXPECT_TRUE(firstPage.contains(QStringLiteral("「") + typesMenu + QStringLiteral("」"))) << typesMenu.toStdString();
    EXPECT_TRUE(firstPage.contains(QStringLiteral("終了するときに保存")));
    EXPECT_TRUE(firstPage.contains(QStringLiteral("「毎終了時に設定保存」")));
    // Albums made from the browser take their folder's name; only search albums are NEW.
    EXPECT_TRUE(text.contains(QStringLiteral("フォルダの名前が付きます")));
    EXPECT_FALSE(text.contains(QStringLiteral("一時アルバム(NEW")));
}

TEST_F(Help, AMissingHelpFileIsSaid)
{
    App &app = box.app();
    QFile::remove(app.help().helpFile());
    app.help().ShowHelp(1);
    EXPECT_EQ(box.dialogs().asked.size(), 1);
    EXPECT_EQ(topLevel<QTextBrowser>("HelpWindow"), nullptr);
}

} // namespace

// Over a window without widgets: which place of the help file each topic opens at, and a missing
// file said instead of a window.
TEST(HelpOverFakeWindow, EachTopicOpensAtItsAnchorAndAMissingFileIsSaid)
{
    SandboxOptions options;
    options.fakeWindow = true;
    AppSandbox box(std::move(options));
    App &app = box.openWindow();
    app.core.AppDir = box.appDir();
    FakeHelpWindow &help = box.fakeWindow().help();
    app.help().ShowHelp(1);
    EXPECT_FALSE(help.shown);
    EXPECT_EQ(box.dialogs().texts(), QStringList{app.help().helpFile() + "が見つかりません。"});
    QFile file(app.help().helpFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const struct {
        int topic;
        const char *anchor, *scrolledTo;
    } topics[] = {{1, "", "contents"}, {2, "topic2", "topic2"}, {5, "topic5", "topic5"}};
    for (const auto &t : topics) {
        app.help().ShowHelp(t.topic);
        EXPECT_TRUE(help.shown) << t.topic;
        EXPECT_EQ(help.file, app.help().helpFile());
        EXPECT_EQ(help.anchor, QString::fromLatin1(t.anchor)) << t.topic;
        EXPECT_EQ(help.scrollAnchor, QString::fromLatin1(t.scrolledTo)) << t.topic;
    }
    app.help().CloseHelp();
    EXPECT_FALSE(help.shown);
}
