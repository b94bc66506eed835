#pragma once
// Help: the program's help file (an HTML file of our own, lumivue.hlp in AppDir) shown in a
// help window of the program, at its contents or at a numbered topic; and the routine that
// keeps the main window among the ordinary windows when a dialog opens.
#include <QString>

namespace lv {

class App;

class HelpViewer
{
public:
    explicit HelpViewer(App &app) : app_(app) {}

    // Topic 1 is the contents; 2 to 5 the tabs of the options dialog.
    void ShowHelp(int topic);
    void CloseHelp();
    void KeepNotTopmost();

    QString helpFile() const;
    // The anchor of a topic in the help file ("" for the contents).
    static QString topicAnchor(int topic);

private:
    App &app_;
};

} // namespace lv
