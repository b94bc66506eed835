#pragma once
// The settings that ship beside the program (AppDir/lumivue-defaults.ini, section "LumiShow"):
// a first start takes them for every key the user's own store lacks, so that it begins as an
// installed copy would. Without the file every key falls back to the program's own default.
#include <QHash>
#include <QString>

namespace lv {

class ShippedDefaults
{
public:
    static constexpr const char *FileName = "lumivue-defaults.ini";

    // Reads the file inside `appDir`; a missing or unreadable file gives no defaults.
    void read(const QString &appDir);
    // The shipped text of `key`, or `fallback` when the file does not hold it.
    QString get(const QString &key, const QString &fallback) const;
    bool isEmpty() const { return values_.isEmpty(); }

    // Writes `values` as such a file (the build makes the shipped one so).
    static bool write(const QString &path, const QHash<QString, QString> &values);

private:
    QHash<QString, QString> values_;
};

} // namespace lv
