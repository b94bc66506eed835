// The per-user settings store on disk: a save's keys reach the file together when it is flushed,
// not one write of the whole file per key.
#include "platform/SettingsBackend.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lv;

TEST(QSettingsStore, KeysSetReachTheFileWhenFlushed)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    // The file's own bytes: QSettings objects of one process share what is not yet written.
    auto onDisk = [&config] {
        QFile file(config.path() + QStringLiteral("/LUMIVUE32.conf"));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        for (const QByteArray &line : file.readAll().split('\n'))
            if (line.startsWith("Speed="))
                return QString::fromUtf8(line.mid(6));
        return QString();
    };
    {
        QSettingsBackend store;
        for (int i = 0; i < 50; ++i)
            store.set(QStringLiteral("Key%1").arg(i), QString::number(i));
        store.set(QStringLiteral("Speed"), QStringLiteral("3.5"));
        EXPECT_EQ(onDisk(), QString());
        store.flush();
        EXPECT_EQ(onDisk(), QStringLiteral("3.5"));
        store.set(QStringLiteral("Speed"), QStringLiteral("4"));
    }
    // What was set after the last flush is written when the store goes.
    EXPECT_EQ(onDisk(), QStringLiteral("4"));
    EXPECT_EQ(QSettingsBackend().get(QStringLiteral("Key49"), QString()), QStringLiteral("49"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}
