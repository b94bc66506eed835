#include "sources/SusiePlugin.h"

#include "platform/Dib.h"
#include "platform/Library.h"

#include <QFile>

#include <cstdlib>

#if defined(__APPLE__)
#include <malloc/malloc.h>
#else
#include <malloc.h>
#endif

namespace lv {

namespace {

// How many bytes a block from the plug-in's malloc may be read: the bitmap header says how
// large the blocks should be, and this keeps a header that lies from reading past them.
size_t heapBlockSize(const void *block)
{
    if (!block)
        return 0;
#if defined(_WIN32)
    return _msize(const_cast<void *>(block));
#elif defined(__APPLE__)
    return malloc_size(block);
#else
    return malloc_usable_size(const_cast<void *>(block));
#endif
}

// The two handles of one GetPicture or GetPreview call.
struct PluginHandles {
    void *bitmapInfo = nullptr;
    void *bits = nullptr;
    ~PluginHandles()
    {
        std::free(bitmapInfo);
        std::free(bits);
    }
};

} // namespace

SusiePlugin::SusiePlugin(const QString &path, bool withPreview) : library_(std::make_unique<Library>(path))
{
    getPluginInfo_ = library_->entry<SusieGetPluginInfoFunction>(SUSIE_ENTRY_GET_PLUGIN_INFO);
    getPictureInfo_ = library_->entry<SusieGetPictureInfoFunction>(SUSIE_ENTRY_GET_PICTURE_INFO);
    getPicture_ = library_->entry<SusieGetPictureFunction>(SUSIE_ENTRY_GET_PICTURE);
    if (withPreview)
        getPreview_ = library_->entry<SusieGetPictureFunction>(SUSIE_ENTRY_GET_PREVIEW);
}

SusiePlugin::~SusiePlugin() = default;

void SusiePlugin::judgeReentrant(const QString &aboutText)
{
    // The shipped plug-ins keep no state between calls; they were checked under ThreadSanitizer.
    reentrant_ = aboutText.startsWith(QLatin1String("IF")) && aboutText.contains(QLatin1String(" for Lumivue ("));
}

PluginInfoAnswer SusiePlugin::pluginInfo(int number) const
{
    PluginInfoAnswer answer;
    answer.buffer = QByteArray(InfoBufferSize, '\0');
    answer.count = getPluginInfo_(number, answer.buffer.data(), InfoBufferSize);
    return answer;
}

int SusiePlugin::pictureInfo(const QString &path, long offset, PictureInfo &info) const
{
    info = PictureInfo{};
    const QByteArray file = QFile::encodeName(path);
    const int result = getPictureInfo_(file.constData(), offset, SUSIE_INPUT_FILE, &info);
    std::free(info.hInfo);
    info.hInfo = nullptr;
    return result;
}

PluginPicture SusiePlugin::picture(const QString &path, long offset) const
{
    return decode(getPicture_, path, offset, SUSIE_INPUT_FILE);
}

PluginPicture SusiePlugin::preview(const QString &path, long offset, unsigned int reduction) const
{
    if (!getPreview_)
        return {};
    return decode(getPreview_, path, offset, SUSIE_INPUT_FILE | ((reduction << SUSIE_PREVIEW_SCALE_SHIFT) & SUSIE_PREVIEW_SCALE_MASK));
}

PluginPicture SusiePlugin::decode(SusieGetPictureFunction entry, const QString &path, long offset, unsigned int flag) const
{
    const QByteArray file = QFile::encodeName(path);
    PluginHandles handles;
    PluginPicture picture;
    // No progress callback: nothing is shown while one picture decodes.
    picture.result = entry(file.constData(), offset, flag, &handles.bitmapInfo, &handles.bits, nullptr, 0);
    if (picture.result == SUSIE_SUCCESS)
        picture.image = dibToImage(handles.bitmapInfo, heapBlockSize(handles.bitmapInfo), handles.bits,
                                   heapBlockSize(handles.bits));
    return picture;
}

} // namespace lv
