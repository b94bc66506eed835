/*
 * Walks the archive once, turning each member's header into a listing line and adding up the sizes
 * for the foot.
 */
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
    // Written after a damaged archive too, with the totals of the members read until then. Members
    // whose line no longer fitted into the buffer are counted as well.
    output.append(listingFoot(files, originalTotal, packedTotal));
    return reader.endedCleanly() ? Success : ArchiveDamaged;
}

} // namespace unlha
