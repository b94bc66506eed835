#include "ExtractMembers.h"

#include "ArchiveReader.h"
#include "MemberName.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace unlha {

namespace {

enum class Match { Exact, IgnoringCase };

bool matches(const std::string &member, const std::string &wanted, Match how)
{
    return how == Match::Exact ? member == wanted : equalsIgnoringAsciiCase(member, wanted);
}

bool isDirectory(const std::string &path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// liblhasa gives the file the owner and mode stored in the archive; an extracted picture
// belongs to whoever extracts it and is plainly readable.
void makeOrdinaryFile(const std::string &path)
{
    // Fails harmlessly unless we are root, and only root can have given the file away.
    [[maybe_unused]] const int owned = chown(path.c_str(), geteuid(), getegid());
    chmod(path.c_str(), 0644);
}

// An extracted member carries the time the archive holds for it, as an archiver's extraction
// gives it, not the moment it was written here: a copy out of an archive keeps the photo's date.
void keepMemberTime(const std::string &path, const LHAFileHeader &header)
{
    if (header.timestamp == 0)
        return;
    timespec times[2] = {};
    times[0].tv_sec = times[1].tv_sec = time_t(header.timestamp);
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Writes the member into the open temporary file: through our own checked writes, which stop
// at the first that fails, or through liblhasa's own extraction for a member it rewrites on
// the way (its length and CRC then describe data we never see).
Result writeMember(ArchiveReader &reader, const Member &member, const std::string &temporary, int descriptor,
                   WriteFunction write)
{
    if (ArchiveReader::isPassedThrough(*member.header)) {
        close(descriptor);
        return reader.extractCurrent(temporary) ? Success : DecodeFailed;
    }
    const ArchiveReader::Decoded decoded = reader.decodeCurrentInto(*member.header, descriptor, write);
    // A close can report a write the system deferred (on a network volume, say).
    const bool closed = close(descriptor) == 0;
    return decoded == ArchiveReader::Decoded::Whole && closed ? Success : DecodeFailed;
}

Result extractCurrent(ArchiveReader &reader, const Member &member, const std::string &folder, WriteFunction write)
{
    // Refused from its header, before anything is written: a small archive can claim gigabytes.
    if (member.header->length > MaxMemberBytes)
        return MemberTooLarge;
    const std::string &name = member.name;
    std::string temporary = folder + ".unlha32-XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0)
        return FolderUnusable;
    if (const Result written = writeMember(reader, member, temporary, descriptor, write); written != Success) {
        unlink(temporary.c_str());
        return written;
    }
    makeOrdinaryFile(temporary);
    keepMemberTime(temporary, *member.header);
    if (std::rename(temporary.c_str(), (folder + name).c_str()) != 0) {
        unlink(temporary.c_str());
        return FolderUnusable;
    }
    return Success;
}

// One walk through the archive, extracting the members matched `how` for the names in
// `pending`; names found are removed from `pending`.
Result extractPass(const std::string &archive, const std::string &folder, std::vector<std::string> &pending, Match how,
                   WriteFunction write)
{
    ArchiveReader reader(archive);
    if (!reader.isOpen())
        return ArchiveUnreadable;
    while (!pending.empty()) {
        auto member = reader.next();
        if (!member)
            return reader.endedCleanly() ? Success : ArchiveDamaged;
        for (auto wanted = pending.begin(); wanted != pending.end(); ++wanted) {
            if (!matches(member->name, *wanted, how))
                continue;
            if (const Result result = extractCurrent(reader, *member, folder, write); result != Success)
                return result;
            pending.erase(wanted);
            break;
        }
    }
    return Success;
}

Result extractAll(const std::string &archive, const std::string &folder, WriteFunction write)
{
    ArchiveReader reader(archive);
    if (!reader.isOpen())
        return ArchiveUnreadable;
    unsigned extracted = 0;
    while (auto member = reader.next()) {
        if (const Result result = extractCurrent(reader, *member, folder, write); result != Success)
            return result;
        ++extracted;
    }
    // As in the listing, a damaged end leaves the members before it.
    if (extracted > 0)
        return Success;
    return reader.endedCleanly() ? MemberNotFound : ArchiveDamaged;
}

} // namespace

Result extractMembers(const std::string &archive, const std::string &folder, const std::vector<std::string> &members,
                      WriteFunction write)
{
    if (!isDirectory(folder))
        return FolderUnusable;
    if (members.empty())
        return extractAll(archive, folder, write);
    std::vector<std::string> pending = members;
    for (const Match how : {Match::Exact, Match::IgnoringCase}) {
        if (const Result result = extractPass(archive, folder, pending, how, write); result != Success)
            return result;
        if (pending.empty())
            return Success;
    }
    return MemberNotFound;
}

} // namespace unlha
