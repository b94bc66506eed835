#pragma once
// The main window's command tables: a menu name or a button's key word maps to the procedure
// that carries it out, so that menus, buttons and keys reach the same code.
#include "core/PanelEvents.h"

#include <QHash>
#include <QString>
#include <functional>

namespace lv {

class App;

class PanelDispatch : public PanelEvents
{
public:
    explicit PanelDispatch(App &app);

    void menuClicked(const QString &name) override;
    void toolbarClicked(const QString &key) override;
    void toolbarCmdClicked(const QString &key) override;
    void toolbarValueSet(const QString &key, bool pressed) override;
    void placeListClicked() override;
    void placeRowSet(int row) override;
    void tabSet(int tab) override;
    void tabChanged(int previousTab) override;
    void resized() override;
    // The tick of the player's timer: a held-back close first, then the show.
    void timerTick();
    bool keyDown(QKeyEvent *event) override;
    void browserMouseDown(QMouseEvent *event) override;
    void browserDoubleClick() override;
    void pictureMouseDown(QMouseEvent *event) override;
    void browserScrolled() override;
    bool browserWheel(QWheelEvent *event) override;
    void pictureScrolled() override;
    void treeNodeClicked(int node) override;
    void treeNodeSelected(int node) override;
    void filterRowFlipped() override;
    void filterOk() override;
    void filterCancel() override;
    void filterAll() override;
    bool queryUnload() override;
    void unload() override;

    bool hasMenuCommand(const QString &name) const { return menus_.contains(name); }
    bool hasToolbarCommand(const QString &key) const { return toolbar_.contains(key); }

private:
    // The tab change that waited for a load in GV.
    void runPendingTab();
    void addAlbumEditing();
    using Command = std::function<void()>;
    App &app_;
    QHash<QString, Command> menus_;
    QHash<QString, Command> toolbar_;
};

} // namespace lv
