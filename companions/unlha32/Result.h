#pragma once
// What Unlha() returns. The program only tells 0 from the rest; the numbers help a person
// reading a log.
namespace unlha {

enum Result : int {
    Success = 0,
    BadCommand = 1,        // empty, unknown command or switch, missing arguments, open quote
    ArchiveUnreadable = 2, // missing, not a regular file, or cannot be opened
    ArchiveDamaged = 3,    // not an archive, or a header or the data after it cut short or broken
    MemberNotFound = 4,    // a requested member is not in the archive
    FolderUnusable = 5,    // the output folder is missing or a file cannot be written in it
    DecodeFailed = 6,      // unknown method, broken packed data, CRC mismatch or a failed write
    MemberTooLarge = 7,    // a member larger than any picture the program reads (MaxMemberBytes)
};

} // namespace unlha
