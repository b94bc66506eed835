#pragma once
// The Susie plug-in host: probing the plug-ins, decoding through them, and the colour helpers.
#include <QString>
#include <QStringList>
#include <QVector>

namespace lv {

class App;

struct SusieExtEntry {
    QString Ext;
    int PluginId = 0;
};

class SusieHost
{
public:
    explicit SusieHost(App &app) : app_(app) {}

    void LoadPlugins();
    int AddPluginRows(const QString &formatName, const QString &extList, int pluginId, int nextRow);
    void SusieLoad(const QString &path);
    int GetColorSize(const QString &path);
    static QString ColorText(int bits);

    QStringList PluginNames = QStringList(14);
    QVector<SusieExtEntry> SusieExtList = QVector<SusieExtEntry>(13);

private:
    App &app_;
};

} // namespace lv
