// Keys and the wheel never open a place by themselves: over the closed place list they step
// through no rows, and a click on the grid takes the keys to the grid.
#include "AlbumsTestKit.h"

#include "browser/Navigator.h"
#include "forms/FrmPanel.h"
#include "forms/SurfaceWidget.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

// Sends made-up key, wheel and mouse events straight to the widgets of a running application and
// checks what they leave unchanged. The fixture starts with a folder on the command line and then
// puts the place list on row 2. expectNothingOpened() compares the list's row, the open folder and
// the view kind with that starting state, so it can run after every event. The last test checks
// the keyboard focus instead.
class PlaceKeys : public ::testing::Test
{
protected:
    PlaceKeys()
    {
        putPictures(kit.path("photos"), {"a.bmp"});
        kit.start({kit.path("photos/")});
        // setCurrentIndex() does not emit activated(), so this moves the row without the signal a
        // user's choice sends.
        list().setCurrentIndex(2);
        // Keys reach the list only while the window is up, as they do for a user.
        app().panel().show();
        QApplication::processEvents();
    }
    ~PlaceKeys() override
    {
        // The destructor body runs before the members are destroyed, so the popup and the window
        // are hidden while the kit still exists.
        list().hidePopup();
        app().panel().hide();
    }
    App &app() { return kit.app(); }
    QComboBox &list() { return *app().panel().CmbCDList; }
    void expectNothingOpened(const char *what)
    {
        EXPECT_EQ(list().currentIndex(), 2) << what;
        EXPECT_EQ(app().list.CurFolder, kit.path("photos/")) << what;
        EXPECT_EQ(app().list.ViewKind, 1) << what;
    }

    Kit kit;
};

} // namespace

TEST_F(PlaceKeys, StepKeysAndLettersOverTheClosedListOpenNoPlace)
{
    const struct {
        int key;
        const char *text;
        const char *what;
    } keys[] = {{Qt::Key_Down, "", "Down"}, {Qt::Key_Up, "", "Up"}, {Qt::Key_Home, "", "Home"}, {Qt::Key_End, "", "End"},
                {Qt::Key_PageDown, "", "PageDown"}, {Qt::Key_M, "m", "a letter"}};
    for (const auto &k : keys) {
        QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier, QString::fromLatin1(k.text));
        QApplication::sendEvent(&list(), &press);
        // Closes a popup the key may have opened, so that the next key meets a closed list again.
        list().hidePopup();
        expectNothingOpened(k.what);
    }
}

TEST_F(PlaceKeys, TheWheelOverTheClosedListOpensNoPlace)
{
    for (const int notch : {-120, 120}) {
        const QPointF at(5, 5);
        // An angle delta of 120 is one notch; positive turns the wheel up, negative down.
        QWheelEvent wheel(at, list().mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&list(), &wheel);
        expectNothingOpened(notch < 0 ? "wheel down" : "wheel up");
    }
}

TEST_F(PlaceKeys, AClickOnTheGridTakesTheKeysToTheGrid)
{
    FrmPanel &f = app().panel();
    list().setFocus();
    ASSERT_EQ(f.focusWidget(), &list());
    const QPointF at(10, 10);
    QMouseEvent press(QEvent::MouseButtonPress, at, f.PicBrowser->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.PicBrowser, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, f.PicBrowser->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f.PicBrowser, &release);
    // The window's own focusWidget() is asked, which does not depend on the window being the
    // active one.
    EXPECT_EQ(f.focusWidget(), f.PicBrowser);
}
