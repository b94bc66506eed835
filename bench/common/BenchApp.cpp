#include "BenchApp.h"

#include "forms/PanelWindow.h"
#include "platform/SettingsBackend.h"

#include <QDialog>
#include <QFile>
#include <QMap>
#include <algorithm>

namespace lv::bench {

namespace {

class QuietDialogs : public Dialogs
{
public:
    explicit QuietDialogs(QStringList &messages) : messages_(messages) {}
    MsgAnswer message(const QString &text, MsgButtons buttons, MsgIcon, const QString &) override
    {
        // Retry is refused because answering it could repeat a failing step without end; other
        // button sets get Ok.
        messages_.append(text);
        return buttons == MsgButtons::RetryCancel ? MsgAnswer::Cancel : MsgAnswer::Ok;
    }
    QString openFile(const FileDialogRequest &) override { return {}; }
    QString saveFile(const FileDialogRequest &) override { return {}; }
    QString chooseFolder(const FileDialogRequest &) override { return {}; }
    void showModal(QDialog &form) override { form.exec(); }
    void beep() override {}
    void setBusyPointer(bool) override {}

private:
    QStringList &messages_;
};

class MemorySettings : public SettingsBackend
{
public:
    QString get(const QString &key, const QString &fallback) const override { return values_.value(key, fallback); }
    void set(const QString &key, const QString &value) override { values_.insert(key, value); }

private:
    QMap<QString, QString> values_;
};

} // namespace

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    // An even count averages the middle pair: 4, 1, 3, 2 sorts to 1, 2, 3, 4 and gives (2 + 3) / 2
    // = 2.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

BenchApp::BenchApp(Options options)
{
    for (const QString &name : options.companions)
        QFile::copy(QStringLiteral(LUMIVUE_BIN_DIR "/") + name, appDir_.path() + u'/' + name);
    // Static, so the reference held by QuietDialogs outlives the App; a second BenchApp in the
    // same process appends to the same list.
    static QStringList messages;
    messages_ = &messages;
    AppEnvironment env;
    env.window = makePanelWindow;
    env.appDir = appDir_.path();
    env.dialogs = std::make_unique<QuietDialogs>(messages);
    env.settings = std::make_unique<MemorySettings>();
    env.fs = std::move(options.fs);
    env.showWindow = options.showWindow;
    env.processEvents = options.processEvents;
    env.fixedTwips = 15;
    app_ = std::make_unique<App>(std::move(env));
    app_->Main({});
}

QStringList BenchApp::messages() const { return *messages_; }

} // namespace lv::bench
