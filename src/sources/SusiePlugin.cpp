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

namespace {

// The buf, len and input bits of a call: the path and the offset, or the bytes from the offset on
// (none when the offset lies past them, which the plug-in then refuses as an empty picture).
struct CallInput {
    QByteArray file;
    const char *buf = nullptr;
    long len = 0;
    unsigned int flag = SUSIE_INPUT_FILE;
};

CallInput callInput(const PluginInput &input, long offset)
{
    CallInput c;
    if (!input.bytes) {
        c.file = QFile::encodeName(input.path);
        c.buf = c.file.constData();
        c.len = offset;
        return c;
    }
    c.flag = SUSIE_INPUT_MEMORY;
    const qsizetype size = input.bytes->size();
    c.buf = input.bytes->constData() + std::min<qsizetype>(std::max<long>(offset, 0), size);
    c.len = offset >= 0 && offset < size ? long(size - offset) : 0;
    return c;
}

} // namespace

int SusiePlugin::pictureInfo(const PluginInput &input, long offset, PictureInfo &info) const
{
    info = PictureInfo{};
    const CallInput c = callInput(input, offset);
    const int result = getPictureInfo_(c.buf, c.len, c.flag, &info);
    std::free(info.hInfo);
    info.hInfo = nullptr;
    return result;
}

PluginPicture SusiePlugin::picture(const PluginInput &input, long offset) const
{
    return decode(getPicture_, input, offset, 0);
}

PluginPicture SusiePlugin::preview(const PluginInput &input, long offset, unsigned int reduction) const
{
    if (!getPreview_)
        return {};
    return decode(getPreview_, input, offset, (reduction << SUSIE_PREVIEW_SCALE_SHIFT) & SUSIE_PREVIEW_SCALE_MASK);
}

PluginPicture SusiePlugin::decode(SusieGetPictureFunction entry, const PluginInput &input, long offset, unsigned int flag) const
{
    const CallInput c = callInput(input, offset);
    PluginHandles handles;
    PluginPicture picture;
    // No progress callback: nothing is shown while one picture decodes.
    picture.result = entry(c.buf, c.len, c.flag | flag, &handles.bitmapInfo, &handles.bits, nullptr, 0);
    if (picture.result == SUSIE_SUCCESS)
        picture.image = dibToImage(handles.bitmapInfo, heapBlockSize(handles.bitmapInfo), handles.bits,
                                   heapBlockSize(handles.bits));
    return picture;
}

} // namespace lv
