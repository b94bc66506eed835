#pragma once
// The About box's contents and its opening: the version of this build and which picture
// sources the running copy can use.
#include <QString>
#include <QStringList>

namespace lv {

class App;

class AboutBox
{
public:
    explicit AboutBox(App &app) : app_(app) {}

    // The menu command "ﾊﾞｰｼﾞｮﾝ情報(&A)": the box, not modal, centred over the main window.
    void mnuAbout();
    void close();

    static QString productName();
    // " Version " + major + "." + minor as two digits.
    static QString versionText();
    static QString legalNotice();
    // The lines of the list, in their order.
    QStringList infoLines();

private:
    App &app_;
};

} // namespace lv
