#pragma once
// The Susie plug-in host: probing the plug-ins, decoding through them, and the colour helpers.
#include "sources/SusiePlugin.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <memory>

namespace lv {

class App;

struct SusieExtEntry {
    QString Ext;        // lower case, without "*."
    int PluginId = 0;   // 0 in the row that ends every search
};

class SusieHost
{
public:
    static constexpr int PluginNameCount = 14;
    static constexpr int InitialExtRows = 13;
    static constexpr int ExtRowGrowth = 10;

    explicit SusieHost(App &app);
    ~SusieHost();

    void LoadPlugins();
    int AddPluginRows(const QString &formatName, const QString &extList, int pluginId, int nextRow);
    void SusieLoad(const QString &path);
    int GetColorSize(const QString &path);
    static QString ColorText(int bits);

    QStringList PluginNames = QStringList(PluginNameCount);
    QVector<SusieExtEntry> SusieExtList = QVector<SusieExtEntry>(InitialExtRows);

private:
    struct ColorSizeEntry {
        QString path;
        int bits = 0;
    };

    // What a plug-in made of a picture and the size the load buffer takes from its information.
    struct Decoded {
        PluginPicture picture;
        int width = 0;
        int height = 0;
    };

    // The PluginId of the first row whose extension ends the path; 0 when none does.
    int pluginIdFor(const QString &path) const;
    bool wantsReducedPreview(int width, int height) const;
    // Picture information and picture, each tried again behind a header.
    Decoded decodeWhole(const SusiePlugin &plugin, const QString &path) const;
    // The JPEG plug-ins: the offset of the information for both, and the reduced preview.
    Decoded decodeJpeg(const SusiePlugin &plugin, const QString &path);

    App &app_;
    // The plug-ins that answered at start-up, by PluginId.
    std::array<std::unique_ptr<SusiePlugin>, 14> plugins_;
    ColorSizeEntry ColorSizeCache;
};

} // namespace lv
