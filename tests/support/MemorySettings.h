#pragma once
// A settings store in memory, shared with the test that made it.
#include "platform/SettingsBackend.h"

#include <QMap>
#include <memory>

namespace lv::test {

class MemorySettings : public SettingsBackend
{
public:
    explicit MemorySettings(std::shared_ptr<QMap<QString, QString>> values = std::make_shared<QMap<QString, QString>>())
        : values_(std::move(values)) {}
    QString get(const QString &key, const QString &fallback) const override { return values_->value(key, fallback); }
    void set(const QString &key, const QString &value) override { values_->insert(key, value); }
    const std::shared_ptr<QMap<QString, QString>> &values() const { return values_; }

private:
    std::shared_ptr<QMap<QString, QString>> values_;
};

} // namespace lv::test
