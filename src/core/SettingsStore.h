#pragma once
// Reading all settings at start-up and writing them back on request or at exit.
#include <QString>

namespace lv {

class App;

class SettingsStore
{
public:
    explicit SettingsStore(App &app) : app_(app) {}

    void GetRegster();
    void SaveRegster();
    void SetTypeSelection(const QString &typeExt);

private:
    void readRemainingKeys();
    QString get(const QString &key, const QString &fallback) const;

    App &app_;
};

} // namespace lv
