#pragma once
// One member of an LZH archive extracted into a fresh private folder of its own, so that a
// half-extracted member never stands where the user looks and two members of one name never
// meet. The folder goes with whatever is left in it, unless the member is kept.
#include "platform/Leftovers.h"

#include <QString>

#include <memory>

namespace lv {

class App;

class ExtractedMember
{
public:
    // Makes the folder inside `parent` (named `prefix` and random characters) and extracts
    // `member` of `archive` into it; throws VbError when the folder cannot be made.
    ExtractedMember(App &app, const QString &parent, const QString &prefix, const QString &archive, const QString &member);
    ~ExtractedMember();
    ExtractedMember(const ExtractedMember &) = delete;
    ExtractedMember &operator=(const ExtractedMember &) = delete;

    // The extracted file, "" when the library gave none.
    const QString &file() const { return file_; }
    // Its name as the archive stores it (the letter case may differ from the name asked for).
    QString name() const;
    const QString &folder() const { return folder_; }
    // Leaves the folder and the file for someone else (a started program).
    void keep() { kept_ = true; }
    // The file was moved out of the folder.
    void released() { file_.clear(); }

private:
    App &app_;
    QString folder_;
    QString file_;
    // Tells a sweep of the destination that the folder is in use.
    std::unique_ptr<leftovers::FolderHold> hold_;
    bool kept_ = false;
};

} // namespace lv
