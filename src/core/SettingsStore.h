#pragma once
// Reading all settings at start-up and writing them back on request or at exit.
#include "platform/ShippedDefaults.h"

#include <QString>

namespace lv {

class App;
struct TypeTableState;

class SettingsStore
{
public:
    explicit SettingsStore(App &app) : app_(app) {}

    void GetRegster();
    void SaveRegster();
    void SetTypeSelection(const QString &typeExt);
    // The TypeExt text of the rows of `types` that are switched on, in table order.
    static QString TypeExtText(const TypeTableState &types);

private:
    void readRemainingKeys();
    QString get(const QString &key, const QString &fallback) const;

    App &app_;
    // What ships beside the program: asked for a key the user's store lacks.
    ShippedDefaults shipped_;
};

} // namespace lv
