/*
 * Loads one section of an INI file into a hash, from which lookups are then answered without the
 * disk, and writes such files.
 */
#include "platform/ShippedDefaults.h"

#include <QFileInfo>
#include <QSettings>

namespace lv {

namespace {
const QString Section = QStringLiteral("LumiShow");
}

void ShippedDefaults::read(const QString &appDir)
{
    // Cleared before the file check, so a folder without the file leaves nothing from an earlier
    // read.
    values_.clear();
    const QString path = appDir + u'/' + QLatin1String(FileName);
    if (!QFileInfo(path).isFile())
        return;
    // The same format as the user's store, so that a value reads back as the store would read it.
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(Section);
    // Lists direct keys only: "a/b" would count as a subgroup and be left out.
    const QStringList keys = file.childKeys();
    for (const QString &key : keys)
        values_.insert(key, file.value(key).toString());
}

QString ShippedDefaults::get(const QString &key, const QString &fallback) const
{
    const auto it = values_.constFind(key);
    return it == values_.constEnd() ? fallback : *it;
}

bool ShippedDefaults::write(const QString &path, const QHash<QString, QString> &values)
{
    QSettings file(path, QSettings::IniFormat);
    file.clear();
    file.beginGroup(Section);
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        file.setValue(it.key(), it.value());
    file.endGroup();
    // Forces the write now, so that status() can report its failure.
    file.sync();
    return file.status() == QSettings::NoError;
}

} // namespace lv
