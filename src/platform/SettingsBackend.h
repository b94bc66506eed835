#pragma once
// The per-user settings store: text values under the application name "LUMIVUE32", section "LumiShow".
#include <QString>
#include <memory>

class QSettings;

namespace lv {

class SettingsBackend
{
public:
    virtual ~SettingsBackend() = default;
    // The stored text, or `fallback` when the key is missing.
    virtual QString get(const QString &key, const QString &fallback) const = 0;
    virtual void set(const QString &key, const QString &value) = 0;
    // Puts what was set into the store now, once for a whole save; the store writes it at the
    // latest when it goes.
    virtual void flush() {}
};

// QSettings in the native format and user scope: $XDG_CONFIG_HOME/LUMIVUE32.conf on Linux,
// the registry on Windows.
class QSettingsBackend : public SettingsBackend
{
public:
    QSettingsBackend();
    ~QSettingsBackend() override;
    QString get(const QString &key, const QString &fallback) const override;
    void set(const QString &key, const QString &value) override;
    void flush() override;

private:
    std::unique_ptr<QSettings> settings_;
};

} // namespace lv
