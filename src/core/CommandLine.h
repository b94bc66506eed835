#pragma once
// Opening what the command line names: an album, the folder of a picture file, or a folder,
// with the folder's levels added to the place list.
#include <QString>

namespace lv {

class App;

class CommandLine
{
public:
    explicit CommandLine(App &app) : app_(app) {}

    void ComLine();

    // The first field of a line as list input reads it: a quoted field without its quotes,
    // otherwise the text up to a comma or the line's end, blanks around it dropped.
    static QString firstListField(const QString &text);

private:
    // False when a stop ended the listing or the pair read (another place chosen meanwhile).
    bool openFolderLevels(const QString &path, const QString &folder, int &step);
    App &app_;
};

} // namespace lv
