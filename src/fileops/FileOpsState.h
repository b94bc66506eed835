#pragma once
// What the file operations keep for the whole run.
#include <QString>

namespace lv {

struct FileOpsState {
    QString CopyDestFolder;       // the last copy's destination, ending with '/'; "" before the first
    bool ExtractOnCopy = false;   // this copy run extracts archive members instead of copying archives
};

} // namespace lv
