/*
 * Keeps text settings in a QSettings store under "LumiShow/" plus the key, so get and set meet at
 * the same entry.
 */
#include "platform/SettingsBackend.h"

#include <QSettings>

namespace lv {

namespace {
const QString Section = QStringLiteral("LumiShow");
}

QSettingsBackend::QSettingsBackend()
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("LUMIVUE32")))
{
}

// Defined where QSettings is complete, as unique_ptr needs to delete it.
QSettingsBackend::~QSettingsBackend() = default;

QString QSettingsBackend::get(const QString &key, const QString &fallback) const
{
    const QVariant v = settings_->value(Section + u'/' + key);
    // A stored empty text is valid and does not give the fallback.
    return v.isValid() ? v.toString() : fallback;
}

void QSettingsBackend::set(const QString &key, const QString &value)
{
    settings_->setValue(Section + u'/' + key, value);
}

void QSettingsBackend::flush() { settings_->sync(); }

} // namespace lv
