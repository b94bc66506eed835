#pragma once
// One Susie picture plug-in opened from its file, with the entries the host calls bound by name.
// The plug-in's handles are malloc'ed blocks; they are freed here, whatever the result.
#include "platform/SusiePluginApi.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>

namespace lv {

class Library;

// What GetPluginInfo wrote into the host's buffer and the count it returned.
struct PluginInfoAnswer {
    QByteArray buffer;
    int count = 0;
};

// What a plug-in is pointed at: the file `path`, or its bytes read already when `bytes` is set
// (the plug-in then reads memory; `path` only names it).
struct PluginInput {
    PluginInput(QString file, const QByteArray *read = nullptr) : path(std::move(file)), bytes(read) {}
    QString path;
    const QByteArray *bytes = nullptr;
};

// The result of GetPicture or GetPreview: the plug-in's code and, on success, its bitmap.
struct PluginPicture {
    int result = SUSIE_NOT_IMPLEMENTED;
    QImage image;   // null when the bitmap's header did not fit its blocks
};

class SusiePlugin
{
public:
    static constexpr int InfoBufferSize = 100;

    // Opens `path` and binds GetPluginInfo, GetPictureInfo, GetPicture and, when `withPreview`,
    // GetPreview. Error 53 for a file that cannot be loaded, 5 for a missing entry.
    SusiePlugin(const QString &path, bool withPreview);
    ~SusiePlugin();
    SusiePlugin(const SusiePlugin &) = delete;
    SusiePlugin &operator=(const SusiePlugin &) = delete;

    PluginInfoAnswer pluginInfo(int number) const;
    // The picture in the file `path` at `offset`; the text block the plug-in may hand over
    // is freed and `info.hInfo` cleared.
    int pictureInfo(const PluginInput &input, long offset, PictureInfo &info) const;
    PluginPicture picture(const PluginInput &input, long offset) const;
    // `reduction` k > 0 asks for 1/2^k of each side; the plug-in may give its own size instead.
    PluginPicture preview(const PluginInput &input, long offset, unsigned int reduction = 0) const;

    // True for the plug-ins that ship with the program: their entries may run on several threads
    // at once. Any other plug-in is called from the interface thread only.
    bool reentrant() const { return reentrant_; }
    // Judged from the plug-in's own name text (information number 1).
    void judgeReentrant(const QString &aboutText);

private:
    PluginPicture decode(SusieGetPictureFunction entry, const PluginInput &input, long offset, unsigned int flag) const;

    std::unique_ptr<Library> library_;
    SusieGetPluginInfoFunction getPluginInfo_ = nullptr;
    SusieGetPictureInfoFunction getPictureInfo_ = nullptr;
    SusieGetPictureFunction getPicture_ = nullptr;
    SusieGetPictureFunction getPreview_ = nullptr;
    bool reentrant_ = false;
};

} // namespace lv
