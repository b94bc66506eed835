#pragma once
// Copying the files behind the selected pictures into another folder: CopyMarkedFiles asks for
// the folder and fills the progress form (CopyWindow), whose first activation runs DubPic.
#include <QString>

namespace lv {

class App;
class CopyWindow;
class OpenFolder;

class FileCopier
{
public:
    explicit FileCopier(App &app);
    ~FileCopier();

    void CopyMarkedFiles();
    void DubPic();

    // The program ends: a copy under way stops after its current file, as "中止" stops it.
    void stopForTheEnd();

private:
    // One line's copy; `outcome` receives the text after " → ". Throws VbError.
    void copyLine(const QString &text, int pict, const OpenFolder &destination, QString &outcome, bool &overwriteAsked,
                  bool &overwrite);
    // Extracts `member` of `archive` beside the target through a private folder of its own.
    QString extractMember(const QString &archive, const QString &member, const OpenFolder &destination);

    CopyWindow &form();

    App &app_;
};

} // namespace lv
