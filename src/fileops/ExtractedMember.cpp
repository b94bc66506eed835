#include "fileops/ExtractedMember.h"

#include "core/App.h"
#include "platform/VbError.h"
#include "sources/FileTypes.h"
#include "sources/LhaLibrary.h"
#include "sources/PictureLoader.h"

namespace lv {

ExtractedMember::ExtractedMember(App &app, const QString &parent, const QString &prefix, const QString &archive,
                                 const QString &member)
    : app_(app)
{
    folder_ = app_.fs().makeFreshFolder(parent, prefix);
    hold_ = std::make_unique<leftovers::FolderHold>(folder_);
    // A name from an album line may try to leave the folder; the library would find no such
    // member anyway, and nothing is asked of it.
    if (!PictureLoader::isSafeMemberName(member))
        return;
    app_.lha().LhaExtractInto(folder_, archive, member);
    const QString asked = folder_ + u'/' + member;
    if (app_.fs().exists(asked)) {
        file_ = asked;
        return;
    }
    // Found without regard to case, the member lands under its stored name: the one file there.
    try {
        for (const FsEntry &e : app_.fs().readFolder(folder_))
            if (!e.isDirectory() && !e.name.startsWith(u'.')) {
                file_ = folder_ + u'/' + e.name;
                break;
            }
    } catch (const VbError &) {
    }
}

ExtractedMember::~ExtractedMember()
{
    if (kept_ || folder_.isEmpty())
        return;
    try {
        for (const FsEntry &e : app_.fs().readFolder(folder_))
            if (!e.isDirectory())
                app_.fs().removeFile(folder_ + u'/' + e.name);
        app_.fs().removeFolder(folder_);
    } catch (const VbError &) {
        // What cannot be removed now stays hidden in its folder.
    }
}

QString ExtractedMember::name() const { return FileTypes::FileNamePart(file_); }

} // namespace lv
