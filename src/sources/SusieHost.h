#pragma once
// The Susie plug-in host: probing the plug-ins, decoding through them, and the colour helpers.
#include "sources/DecodedPicture.h"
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
    void SusieLoad(const QString &path, LoadPurpose purpose = LoadPurpose::Viewing);
    // Puts a picture that a plug-in decoded earlier into the load buffer, as SusieLoad does
    // with its own: the whole picture's size goes to the thumbnail's SizeText.
    void takeDecoded(const DecodedPicture &picture);

    // The plug-in that serves `path`, null when none does; `reducible` tells whether it has the
    // reduced preview. Kept alive by whoever holds it, also past another probe.
    std::shared_ptr<const SusiePlugin> pluginFor(const QString &path, bool *reducible = nullptr) const;
    // Decodes `path` with `plugin` touching no program state, so any thread may call it when the
    // plug-in is reentrant (SusiePlugin::reentrant). `cellSize` > 0 asks for the reduced preview
    // of a picture more than four times that size, for a grid cell. With `wanted`, a JPEG is
    // decoded at the smallest reduction that gives what it asks for (the image may then be
    // smaller than the width and height it stands for).
    static DecodedPicture decode(const SusiePlugin &plugin, bool reducible, const PluginInput &input, int cellSize,
                                 const WantedSize &wanted = {});
    // The reduction k (1/2^k of each side, k at most 3) that still leaves `wanted` of a picture of
    // `full` pixels; 0 when only the whole picture does.
    static unsigned int reductionFor(QSize full, QSize wanted);
    // `head`: the file's first bytes, read already (by a worker), so the file is not opened again.
    int GetColorSize(const QString &path, const QByteArray *head = nullptr);
    static QString ColorText(int bits);

    QStringList PluginNames = QStringList(PluginNameCount);
    QVector<SusieExtEntry> SusieExtList = QVector<SusieExtEntry>(InitialExtRows);

private:
    struct ColorSizeEntry {
        QString path;
        int bits = 0;
    };

    // The PluginId of the first row whose extension ends the path; 0 when none does.
    int pluginIdFor(const QString &path) const;

    App &app_;
    // The plug-ins that answered at start-up, by PluginId.
    std::array<std::shared_ptr<const SusiePlugin>, 14> plugins_;
    ColorSizeEntry ColorSizeCache;
};

} // namespace lv
