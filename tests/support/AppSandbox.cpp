/*
 * Builds an App from a test's options and keeps handles to the parts the test scripts or inspects.
 * The constructor fills an AppEnvironment and moves it into the App, so the dialogs and the fake
 * window belong to the App while the sandbox keeps plain pointers to them. Nothing runs until
 * start() or openWindow() is called.
 */
#include "AppSandbox.h"

#include "TestEnv.h"
#include "forms/PanelWindow.h"

#include <QDir>
#include <QFile>

namespace lv::test {

SandboxOptions overFakeWindow()
{
    SandboxOptions o;
    o.fakeWindow = true;
    return o;
}

AppSandbox::AppSandbox(SandboxOptions options)
{
    // The map is shared with MemorySettings, so a test sees what the program saves.
    settings_ = std::make_shared<QMap<QString, QString>>(options.settings);
    if (options.withPlugins)
        for (const char *name : {"IFJPEG.SPI", "IFGIF.SPI", "IFTIFF.SPI"})
            putInAppDir(testenv::binDir() + u'/' + QLatin1String(name), QLatin1String(name));
    if (options.withUnlha)
        putInAppDir(testenv::binDir() + QStringLiteral("/unlha32.so"), QStringLiteral("unlha32.so"));

    AppEnvironment env;
    if (options.fakeWindow)
        env.window = [this](App &) {
            auto fake = std::make_unique<FakeMainWindow>();
            // Null until the App calls this factory; fakeWindow() ends the test program before
            // then.
            fakeWindow_ = fake.get();
            return fake;
        };
    else
        env.window = makePanelWindow;
    env.appDir = appDir_.path();
    auto dialogs = std::make_unique<ScriptedDialogs>();
    dialogs_ = dialogs.get();
    env.dialogs = std::move(dialogs);
    env.settings = std::make_unique<MemorySettings>(settings_);
    env.fs = std::move(options.fs);
    env.drives = std::move(options.drives);
    env.conversation = std::move(options.conversation);
    env.showWindow = false;
    env.processEvents = options.nestedEventLoops;
    env.fixedTwips = 15;
    env.screenSize = options.screenSize;
    app_ = std::make_unique<App>(std::move(env));
}

// Members go in reverse order of declaration: app_ first, while the settings and both folders
// still exist.
AppSandbox::~AppSandbox() = default;

App &AppSandbox::start(const QStringList &arguments)
{
    app_->Main(arguments);
    return *app_;
}

App &AppSandbox::openWindow()
{
    app_->openMainWindow();
    return *app_;
}

FakeMainWindow &AppSandbox::fakeWindow()
{
    if (!fakeWindow_)
        qFatal("AppSandbox: no fake window was made");
    return *fakeWindow_;
}

void AppSandbox::putInAppDir(const QString &source, const QString &name)
{
    const QString target = QDir(appDir_.path()).filePath(name);
    // QFile::copy refuses to overwrite, so an earlier file of that name goes first.
    QFile::remove(target);
    QFile::copy(source, target);
}

} // namespace lv::test
