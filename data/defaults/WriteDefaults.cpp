// Writes the settings that ship beside the program (lumivue-defaults.ini), at build time:
//   lumivue_write_defaults APPDIR TEMPLATE
// The fixed keys come from TEMPLATE; TypeExt switches on every row that the copy in APPDIR can
// show (the built-in rows, the archive row, the rows of the plug-ins and of LVGVEXT.TXT), built
// as a start of the program builds its table, so the words come in the table's own order.
#include "core/App.h"
#include "core/SettingsStore.h"
#include "platform/SettingsBackend.h"
#include "platform/ShippedDefaults.h"
#include "sources/FileTypes.h"
#include "sources/LhaLibrary.h"
#include "sources/SusieHost.h"

#include <QCoreApplication>
#include <QSet>
#include <QSettings>

#include <cstdio>

namespace {

// A build has no one to answer: what the program would ask fails the build instead.
class BuildDialogs : public lv::Dialogs
{
public:
    lv::MsgAnswer message(const QString &text, lv::MsgButtons, lv::MsgIcon, const QString &) override
    {
        std::fprintf(stderr, "lumivue_write_defaults: %s\n", qPrintable(text));
        failed = true;
        return lv::MsgAnswer::Cancel;
    }
    QString openFile(const lv::FileDialogRequest &) override { return {}; }
    QString saveFile(const lv::FileDialogRequest &) override { return {}; }
    QString chooseFolder(const lv::FileDialogRequest &) override { return {}; }
    void showModal(QDialog &) override {}   // the build shows no form
    void beep() override {}
    void setBusyPointer(bool) override {}
    bool failed = false;
};

// No user store is read or written while the table is built.
class NoSettings : public lv::SettingsBackend
{
public:
    QString get(const QString &, const QString &fallback) const override { return fallback; }
    void set(const QString &, const QString &) override {}
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication qapp(argc, argv);
    const QStringList args = qapp.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: lumivue_write_defaults APPDIR TEMPLATE\n");
        return 2;
    }
    const QString appDir = args[1];

    QHash<QString, QString> values;
    QSettings fixed(args[2], QSettings::IniFormat);
    fixed.beginGroup(QStringLiteral("LumiShow"));
    for (const QString &key : fixed.childKeys())
        values.insert(key, fixed.value(key).toString());

    lv::AppEnvironment env;
    env.appDir = appDir;
    auto dialogs = std::make_unique<BuildDialogs>();
    BuildDialogs *said = dialogs.get();
    env.dialogs = std::move(dialogs);
    env.settings = std::make_unique<NoSettings>();
    env.showWindow = false;
    env.processEvents = false;
    lv::App app(std::move(env));
    app.core.AppDir = appDir;
    app.lha().Probe();
    app.fileTypes().FillBuiltinRows();
    app.susie().LoadPlugins();
    app.fileTypes().GVFolderChk();
    if (said->failed)
        return 1;
    // Of two rows for one extension only the earlier is switched on, as the filter panel keeps
    // it: a picture is listed once, by the reader that stands first.
    QSet<QString> shown;
    for (int row = 0; row <= app.types.TypeLast; ++row) {
        lv::TypeEntry &e = app.types.TypeTable[row];
        e.Selected = shown.contains(e.Ext) ? 0 : -1;
        shown.insert(e.Ext);
    }
    values.insert(QStringLiteral("TypeExt"), lv::SettingsStore::TypeExtText(app.types));

    const QString out = appDir + u'/' + QLatin1String(lv::ShippedDefaults::FileName);
    if (!lv::ShippedDefaults::write(out, values)) {
        std::fprintf(stderr, "lumivue_write_defaults: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
