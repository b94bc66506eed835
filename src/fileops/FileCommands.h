#pragma once
// The small file operations of the main window: deleting the files of the selected pictures,
// the shown picture onto the clipboard, and the external program of a picture's type.
#include <QString>

namespace lv {

class App;

class FileCommands
{
public:
    explicit FileCommands(App &app) : app_(app) {}

    void DeleteMarkedFiles();
    // mnuCopy on the picture and search tabs.
    void CopyShownPicture();
    void RunExternalProgram();

    // Where members handed to external programs are extracted, each into a folder of its own:
    // $XDG_CACHE_HOME/lumivue. They outlive the run, so the programs keep their files.
    static QString extractionFolder();
    // Removes the folders there that are older than a week (at start-up).
    void RemoveOldExtractions();

private:
    // Whether anything but members of archives is selected.
    bool marksBesidesMembers() const;
    // The question before a deletion: the rule's question, then how many files go, the first
    // of them by name, and where they go.
    QString deleteQuestion() const;
    // Drops the members of archives from the selection: their paths name whole archives.
    void unselectMembers();

    App &app_;
};

} // namespace lv
