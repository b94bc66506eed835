#pragma once
// Walks the members of an LZH archive with liblhasa and tells a clean end from a damaged one.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <lhasa.h>
#include <string>

namespace unlha {

// The write(2) an extraction goes through; tests put a failing one in its place.
using WriteFunction = long (*)(int fd, const void *data, std::size_t count);
long systemWrite(int fd, const void *data, std::size_t count);

struct Member {
    std::string name; // see memberFileName()
    const LHAFileHeader *header = nullptr;
};

class ArchiveReader
{
public:
    explicit ArchiveReader(const std::string &path);
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader &) = delete;
    ArchiveReader &operator=(const ArchiveReader &) = delete;

    bool isOpen() const { return reader_ != nullptr; }

    // The next member that is a file with a usable name; directories, symbolic links and
    // refused names are passed over. nullopt at the end of the archive, at a header liblhasa
    // cannot read, and at a member whose data the file does not hold to its end: an archive
    // damaged at its end still gives the members before the damage.
    std::optional<Member> next();

    // After next() returned nullopt: whether the archive ended where its last member's data
    // ended (at the end of the file or at the 0 byte that closes an archive) rather than at a
    // header liblhasa could not read. False as well when no header was read at all.
    bool endedCleanly();

    // Decodes the current member into `path` (created or truncated); false on a decode or CRC
    // failure, in which case `path` holds partial data. liblhasa writes the file itself and
    // does not check its close, so a write lost there goes unnoticed: see decodeCurrentInto.
    bool extractCurrent(const std::string &path);

    // Whether liblhasa turns the member's data into something else before handing it out (a
    // MacLHA member loses the MacBinary header it carries), so that the header's length and
    // CRC do not describe what decodeCurrentInto would read.
    static bool isPassedThrough(const LHAFileHeader &header);

    enum class Decoded { Whole, Broken, WriteFailed };
    // Decodes the current member (`header`, from next()) into the open file `fd` through
    // `write`, checking every write and stopping at the first that fails or takes nothing;
    // then checks the length and CRC of what was decoded against the header.
    Decoded decodeCurrentInto(const LHAFileHeader &header, int fd, WriteFunction write);

private:
    static const LHAInputStreamType streamType;
    static int readBytes(void *self, void *buffer, size_t length);
    static int skipBytes(void *self, size_t length);
    bool endsAt(uint64_t offset);

    FILE *file_ = nullptr;
    uint64_t fileSize_ = 0;
    uint64_t position_ = 0;
    uint64_t nextHeaderAt_ = 0;
    unsigned headersRead_ = 0;
    bool skippedPastEnd_ = false;
    bool finished_ = false;
    LHAInputStream *stream_ = nullptr;
    LHAReader *reader_ = nullptr;
};

} // namespace unlha
