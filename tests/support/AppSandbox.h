#pragma once
// An App over a sandbox: a temporary AppDir, the scripted dialogs, settings in memory and (unless
// asked for) no nested event loops, under the offscreen platform. Twips are 15 per pixel whatever
// the screen.
#include "FakeMainWindow.h"
#include "MemorySettings.h"
#include "ScriptedDialogs.h"
#include "core/App.h"

#include <QMap>
#include <QTemporaryDir>
#include <memory>

namespace lv::test {

struct SandboxOptions {
    QMap<QString, QString> settings;      // LumiShow keys stored before start-up
    bool withPlugins = false;             // copy the built .SPI files into AppDir
    bool withUnlha = false;               // copy the built unlha32.so into AppDir
    std::unique_ptr<FileSystem> fs;       // a fake file system, or null for the real one
    std::unique_ptr<Drives> drives;       // fake drives, or null for the real ones
    GvLink::ConversationFactory conversation;
    QSize screenSize;                     // valid: the screen's pixels, whatever the platform says
    bool nestedEventLoops = false;        // let events run where the program lets them run
    bool fakeWindow = false;              // a FakeMainWindow in place of the program's window
};

// The options of an App over the fake main window, and nothing else.
SandboxOptions overFakeWindow();

class AppSandbox
{
public:
    explicit AppSandbox(SandboxOptions options = {});
    ~AppSandbox();

    // Runs the start-up sequence with the given command-line arguments.
    App &start(const QStringList &arguments = {});
    // Makes the main window alone, without the rest of the start-up: decision tests over the fake
    // window run the code that reaches the window only through its parts.
    App &openWindow();

    App &app() { return *app_; }
    ScriptedDialogs &dialogs() { return *dialogs_; }
    QMap<QString, QString> &settings() { return *settings_; }
    // The fake main window once made (fakeWindow set).
    FakeMainWindow &fakeWindow();
    // The sandbox's AppDir (program folder) and a scratch folder for the test's own files.
    QString appDir() const { return appDir_.path(); }
    QString scratch() const { return scratch_.path(); }
    // Copies a fixture or any file into AppDir under `name`.
    void putInAppDir(const QString &source, const QString &name);

private:
    QTemporaryDir appDir_;
    QTemporaryDir scratch_;
    ScriptedDialogs *dialogs_ = nullptr;
    FakeMainWindow *fakeWindow_ = nullptr;
    std::shared_ptr<QMap<QString, QString>> settings_;
    std::unique_ptr<App> app_;
};

} // namespace lv::test
