/*
 * Builds the main window around one FrmPanel and ties it to the App: the form is attached first,
 * then becomes the parent of the Qt dialogs and of the insert dialog. The caller owns the window.
 */
#include "forms/PanelWindow.h"

#include "albums/AlbumEditor.h"
#include "core/App.h"
#include "core/PanelDispatch.h"
#include "forms/FrmInsert.h"
#include "forms/FrmPanel.h"
#include "forms/QtDialogs.h"

namespace lv {

// The parts are built from *form_, so form_ must stay declared before them: members are
// initialised in declaration order and destroyed in reverse.
PanelWindow::PanelWindow(std::unique_ptr<FrmPanel> form)
    : form_(std::move(form)), status_(*form_), commands_(*form_), controls_(*form_), frame_(*form_), grid_(*form_), places_(*form_),
      viewer_(*form_), about_(*form_), copy_(*form_), help_(*form_), options_(*form_)
{
}

PanelWindow::~PanelWindow() = default;

std::unique_ptr<MainWindow> makePanelWindow(App &app)
{
    auto window = std::make_unique<PanelWindow>(std::make_unique<FrmPanel>(app.dispatch(), app.twips));
    app.attachPanel(window->form());
    if (auto *qt = dynamic_cast<QtDialogs *>(&app.dialogs()))
        qt->setParentWindow(&window->form());
    // The callback holds references to app and the form, so it must not run after either is gone.
    app.albumEditor().chooseInsertFile = [&app, &form = window->form()] {
        FrmInsert dialog(app, &form);
        dialog.exec();
        return dialog.InsertResult;
    };
    return window;
}

} // namespace lv
