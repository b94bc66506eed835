#include "ListArchive.h"

#include "ArchiveReader.h"
#include "ListingFormat.h"

namespace unlha {

Result listArchive(const std::string &archive, LineBuffer &output)
{
    ArchiveReader reader(archive);
    if (!reader.isOpen())
        return ArchiveUnreadable;
    output.append(listingHead());
    unsigned files = 0;
    uint64_t originalTotal = 0;
    uint64_t packedTotal = 0;
    while (auto member = reader.next()) {
        const LHAFileHeader &header = *member->header;
        output.append(memberLine({member->name, header.length, header.compressed_length, header.timestamp,
                                  header.compress_method, header.crc}));
        ++files;
        originalTotal += header.length;
        packedTotal += header.compressed_length;
    }
    output.append(listingFoot(files, originalTotal, packedTotal));
    // A damaged end (a broken last header, trailing bytes) costs only what lies beyond it, as
    // in lhasa's own listing; an archive with nothing readable is refused.
    return files > 0 || reader.endedCleanly() ? Success : ArchiveDamaged;
}

} // namespace unlha
