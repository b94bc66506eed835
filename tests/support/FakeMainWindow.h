/*
 * Stores what the program asks of its window in plain public members, and answers the program's
 * queries from those same members. A test can therefore read what happened and also prepare what
 * the program will see. The setters mostly just store a value or add to a list; the exception is
 * the copy form, which runs its activation callback when shown. The parts share no state, so a
 * test that needs two of them to agree, such as the frame and the client area, sets both.
 */
#pragma once
// A main window without widgets for decision tests: each part records what the subsystems show
// (texts, progress, menu items and buttons) so a test reads it back. Made by AppSandbox when
// SandboxOptions::fakeWindow is set.
#include "FakeGridWindow.h"
#include "FakeOptionsWindow.h"
#include "FakeViewerWindow.h"
#include "browser/PlacesWindow.h"
#include "core/AboutWindow.h"
#include "core/CommandWindow.h"
#include "core/ControlsWindow.h"
#include "core/FrameWindow.h"
#include "core/HelpWindow.h"
#include "core/MainWindow.h"
#include "core/StatusWindow.h"
#include "fileops/CopyWindow.h"

#include <QHash>
#include <QStringList>

namespace lv::test {

// The status bar and the progress bar take turns: a single flag decides which one shows, so they
// can be neither both shown nor both hidden. Simple mode and the simple text are independent, and
// setting the text does not switch the mode on.
class FakeStatusWindow final : public StatusWindow
{
public:
    void showStatusBar() override { progressShown = false; }
    void showProgressBar() override { progressShown = true; }
    bool statusBarShown() const override { return !progressShown; }
    bool progressBarShown() const override { return progressShown; }
    void setSimple(bool on) override { simple = on; }
    bool isSimple() const override { return simple; }
    void setSimpleText(const QString &text) override;
    void setPanelText(int panel, const QString &text) override;
    // Panels count from 1; a number outside 1 to 3 reads as an empty text.
    QString panelText(int panel) const override { return panels.value(panel - 1); }
    void setProgressMaximum(int maximum) override { progressMax = maximum; }
    int progressMaximum() const override { return progressMax; }
    // Kept as given, without limiting it to the maximum, so a test sees the very number the
    // program sent.
    void setProgressValue(int value) override { progress = value; }
    int progressValue() const override { return progress; }
    void setProgressPainting(bool paintEachValue) override { progressPainting = paintEachValue; }

    // The three panels' texts.
    QStringList panelTexts() const { return panels; }

    bool progressShown = false;
    bool simple = false;
    QString simpleText;
    QStringList simpleTexts;   // every simple text set, in order
    QStringList panels{QString(), QString(), QString()};
    int progressMax = 100;
    int progress = 0;
    bool progressPainting = true;
};

// Menu items and buttons start enabled and visible, unchecked and released, as the real ones do.
class FakeCommandWindow final : public CommandWindow
{
public:
    // Reading a state adds no entry to these hashes, so a name is present in one just when that
    // state was set, even if it was set to its default.
    void setMenuEnabled(const QString &name, bool on) override { menusEnabled[name] = on; }
    bool menuEnabled(const QString &name) const override { return menusEnabled.value(name, true); }
    void setMenuChecked(const QString &name, bool on) override { menusChecked[name] = on; }
    bool menuChecked(const QString &name) const override { return menusChecked.value(name, false); }
    void setButtonEnabled(Toolbar bar, const QString &key, bool on) override { enabled[id(bar, key)] = on; }
    bool buttonEnabled(Toolbar bar, const QString &key) const override { return enabled.value(id(bar, key), true); }
    void setButtonVisible(Toolbar bar, const QString &key, bool on) override { visible[id(bar, key)] = on; }
    bool buttonVisible(Toolbar bar, const QString &key) const override { return visible.value(id(bar, key), true); }
    void setButtonPressed(Toolbar bar, const QString &key, bool on) override { pressed[id(bar, key)] = on; }
    bool buttonPressed(Toolbar bar, const QString &key) const override { return pressed.value(id(bar, key), false); }
    void showToolbarOf(int tab) override { toolbarTab = tab; }
    // The comparison serves as the index: false (0) for the browser's toolbar, true (1) for the
    // player's.
    void setToolbarEnabled(Toolbar bar, bool on) override { toolbarsEnabled[bar == Toolbar::Player] = on; }
    void popUpMenu(const QString &name) override { popUps << name; }
    void holdButtons(Toolbar bar, const QString &firstKey, const QString &lastKey, bool on) override
    {
        // The range is recorded under its two end keys and not spread over the buttons between
        // them. Holding A to C in the browser sets "Browser/A-C" and leaves the enabled and
        // pressed states alone; a release clears that entry if it names the same two keys.
        held[id(bar, firstKey) + u'-' + lastKey] = on;
    }

    QHash<QString, bool> menusEnabled, menusChecked;
    // By "Browser/<key>" or "Player/<key>".
    QHash<QString, bool> enabled, visible, pressed;
    int toolbarTab = -1;   // the tab whose toolbar shows, -1 before any
    bool toolbarsEnabled[2] = {true, true};   // the browser's, the player's
    QStringList popUps;    // the pop-up menus opened, in order
    QHash<QString, bool> held;   // by "Browser/<first>-<last>"
    // Puts the toolbar's name before the key, so that equal keys on the two toolbars stay apart.
    static QString id(Toolbar bar, const QString &key);
};

// The frame keeps its place and size; the screen's free area is as big as a test says.
class FakeFrameWindow final : public FrameWindow
{
public:
    double leftTw() const override { return placeTw.left(); }
    double topTw() const override { return placeTw.top(); }
    double widthTw() const override { return placeTw.width(); }
    double heightTw() const override { return placeTw.height(); }
    // Changing the width or height keeps the top left corner: from left 780, a new width of 10000
    // puts the right edge at 10780.
    void setWidthTw(double width) override { placeTw.setWidth(width); }
    void setHeightTw(double height) override { placeTw.setHeight(height); }
    QRect screenFreeArea() const override { return freeArea; }
    // moveLeft and moveTop shift the frame and keep its size, where QRectF's setLeft and setTop
    // would move one edge and change the width or height.
    void setLeftTw(double left) override { placeTw.moveLeft(left); }
    void setTopTw(double top) override { placeTw.moveTop(top); }
    int windowStateVb() const override { return state; }
    void setWindowStateVb(int s) override { state = s; }
    void show() override { shown = true; }
    // Counts the request and does nothing more: `shown` stays as it was, and no end of the program
    // follows from here.
    void close() override { ++closes; }
    QSize screenSize() const override { return screen; }
    int screenDepth() const override { return depth; }
    QFont font() const override { return windowFont; }
    bool modalShown() const override { return modal; }
    // Nothing in this class sets `modal` or `stayOnTop` to true, so a test sets them itself before
    // it checks that the program clears them.
    void cancelModal() override { modal = false; }
    void dropStayOnTop() override { stayOnTop = false; }

    // In twips, unlike the two screen members, which are pixels: at 15 twips per pixel the frame
    // is 930 by 600 pixels, 52 from the left.
    QRectF placeTw{780, 2000, 13950, 9000};
    QRect freeArea{0, 0, 1366, 768};
    int state = 0;
    bool shown = false;
    int closes = 0;              // closes asked for
    QSize screen{1366, 768};
    int depth = 24;
    QFont windowFont;
    bool modal = false;          // a modal form is up
    bool stayOnTop = false;
};

// The controls keep the places they are given; the client area is as big as a test says.
class FakeControlsWindow final : public ControlsWindow
{
public:
    // A control that was never placed reads as an empty rectangle at 0, 0.
    QRectF geometryTw(Control c) const override { return places.value(c); }
    void placeTw(Control c, double left, double top, double width, double height) override
    {
        places[c] = QRectF(left, top, width, height);
    }
    bool isShown(Control c) const override { return shown.value(c, true); }
    void setShown(Control c, bool on) override { shown[c] = on; }
    double innerWidthTw() const override { return innerWidth; }
    double innerHeightTw() const override { return innerHeight; }
    int windowStateVb() const override { return windowState; }
    // Counts the calls; no control's place changes.
    void dockBars() override { ++docks; }

    QHash<Control, QRectF> places;
    QHash<Control, bool> shown;
    // In twips, and not derived from the frame: resizing FakeFrameWindow leaves these two as they
    // are.
    double innerWidth = 13950, innerHeight = 8000;
    // Separate from FakeFrameWindow's `state`; a test of a maximised or minimised window may have
    // to set both.
    int windowState = 0;
    int docks = 0;
};

// The place list's rows as texts and codes, and which row and tab show.
class FakePlacesWindow final : public PlacesWindow
{
public:
    void insertPlaceRow(int row, const QString &text, int code) override;
    void removePlaceRow(int row) override;
    void clearPlaceRows() override { rows.clear(); }
    // The row is not checked against `rows`, and removing or clearing rows does not move it, so
    // shownRow is the last row asked for and may no longer exist.
    void showPlaceRow(int row) override { shownRow = row; }
    void showTab(int tab) override { shownTab = tab; }

    struct Row {
        QString text;
        int code;
    };
    void addTreeNodes(int parent, int first, const QStringList &texts) override;
    void removeLastTreeNode() override;
    // Leaves `expanded` alone, so the record of expansions runs on across a refill of the tree.
    void clearTree() override { treeNodes.clear(); }
    void expandTreeNode(int node) override { expanded << node; }
    void setTreeNodeText(int node, const QString &text) override;
    void showFilterPanel(bool on) override { filterShown = on; }
    void setFilterRows(const QStringList &texts) override;
    void setFilterRow(int row, const QString &text, bool on) override;
    int filterCurrentRow() const override { return filterRow; }
    void setFilterCurrentRow(int row) override { filterRow = row; }
    void setFilterPattern(const QString &pattern) override { filterText = pattern; }
    QString filterPattern() const override { return filterText; }

    QList<Row> rows;
    int shownRow = -1;
    int shownTab = 0;
    struct TreeNode {
        // The parent's node number, an index into treeNodes; -1 also marks the filler nodes that
        // addTreeNodes makes for skipped numbers.
        int parent;
        QString text;
    };
    QList<TreeNode> treeNodes;   // by node number
    QList<int> expanded;         // the nodes expanded, in order
    bool filterShown = false;
    QStringList filterTexts;
    // Runs parallel to filterTexts: setFilterRows gives both the same length, with each row off,
    // and setFilterRow checks its row against filterTexts alone before it writes to both. A test
    // that fills one by hand must fill the other.
    QList<bool> filterOn;
    int filterRow = -1;
    QString filterText;
};

// The About box's texts while it is open.
class FakeAboutWindow final : public AboutWindow
{
public:
    bool isOpen() const override { return open_; }
    void bringToFront() override { ++broughtToFront; }
    // Replaces the texts of an earlier opening; close() leaves them, so they can still be read
    // afterwards.
    void open(const QString &product, const QString &version, const QString &notice, const QStringList &lines) override
    {
        open_ = true;
        texts = QStringList{product, version, notice};
        infoLines = lines;
    }
    void close() override { open_ = false; }

    bool open_ = false;
    QStringList texts;   // product, version, notice
    QStringList infoLines;
    int broughtToFront = 0;
};

// The copy's form as its lines and flags; shown, it is activated once and closed.
class FakeCopyWindow final : public CopyWindow
{
public:
    struct Line {
        QString text;
        // The number given with the line, or -1 for a closing line.
        int pict;
    };
    void load(std::function<void()> onActivation) override;
    bool isLoaded() const override { return loaded; }
    void showModal(Dialogs &) override;
    int lineCount() const override { return int(lines.size()); }
    bool hasLine(const QString &text) const override;
    void addLine(const QString &text, int pict) override { lines.append(Line{text, pict}); }
    // Reading a line outside the list is harmless: the text comes back empty and linePict gives 0,
    // not the -1 of a closing line.
    QString lineText(int line) const override { return lines.value(line).text; }
    int linePict(int line) const override { return lines.value(line).pict; }
    // Writes straight into the list, so the line must already exist, unlike in the two readers
    // above.
    void setLineText(int line, const QString &text) override { lines[line].text = text; }
    // A closing line joins the same list, so lineCount counts it and hasLine finds it.
    void addClosingLine(const QString &text) override { lines.append(Line{text, -1}); }
    void setProgressRange(int maximum) override { progressMax = maximum; }
    void setProgressValue(int value) override { progress = value; }
    void setStopEnabled(bool on) override { stopEnabled = on; }
    void setCloseEnabled(bool on) override { closeEnabled = on; }
    bool started() const override { return started_; }
    void setStarted() override { started_ = true; }
    bool stopRequested() const override { return stop; }
    // The request is recorded whether or not stopping is enabled. Like `started_`, it stays set
    // until load() resets the form.
    void requestStop() override { stop = true; }
    // Follows setCloseEnabled, so the form refuses to close until the program allows it.
    bool mayClose() const override { return closeEnabled; }

    std::function<void()> activated;
    bool loaded = false;
    int shows = 0;
    QList<Line> lines;
    int progressMax = 0, progress = 0;
    // A freshly loaded form can be stopped but not closed.
    bool stopEnabled = true, closeEnabled = false;
    bool started_ = false, stop = false;
};

// What the help window was last asked to show.
class FakeHelpWindow final : public HelpWindow
{
public:
    void show(const QString &f, const QString &a, const QString &scrollTo) override
    {
        shown = true;
        file = f;
        anchor = a;
        scrollAnchor = scrollTo;
    }
    // Hides the window but keeps the file and anchors, so a test can still check what was shown
    // last.
    void close() override { shown = false; }

    bool shown = false;
    QString file, anchor, scrollAnchor;
};

// Gathers the fake parts into one window. The getters return the fake types where MainWindow
// declares the interfaces, so a test reaches the recorded members without a cast while the program
// sees the interfaces. The parts are held by value: they live exactly as long as this object, and
// a reference to one must not outlast it.
class FakeMainWindow final : public MainWindow
{
public:
    FakeStatusWindow &status() override { return status_; }
    FakeCommandWindow &commands() override { return commands_; }
    FakeControlsWindow &controls() override { return controls_; }
    FakeFrameWindow &frame() override { return frame_; }
    FakeGridWindow &grid() override { return grid_; }
    FakePlacesWindow &places() override { return places_; }
    FakeViewerWindow &viewer() override { return viewer_; }
    FakeAboutWindow &about() override { return about_; }
    FakeCopyWindow &copy() override { return copy_; }
    FakeHelpWindow &help() override { return help_; }
    FakeOptionsWindow &options() override { return options_; }

private:
    FakeStatusWindow status_;
    FakeCommandWindow commands_;
    FakeControlsWindow controls_;
    FakeFrameWindow frame_;
    FakeGridWindow grid_;
    FakePlacesWindow places_;
    FakeViewerWindow viewer_;
    FakeAboutWindow about_;
    FakeCopyWindow copy_;
    FakeHelpWindow help_;
    FakeOptionsWindow options_;
};

} // namespace lv::test
