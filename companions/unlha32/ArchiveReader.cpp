/*
 * Walks the members of an LZH archive with liblhasa, which pulls its bytes from a stdio stream
 * through the read and skip callbacks here. These keep position_ in step with the stream, and
 * next() uses it to work out where each following header must start. Extracting and decoding act
 * on the member next() returned last, so they belong before the following call to it. Once next()
 * has returned nothing, endedCleanly() tells a proper end of the archive from a damaged or cut
 * one.
 */
#include "ArchiveReader.h"

#include "MemberName.h"
#include "StoredName.h"
#include "platform/OutsideFile.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace unlha {

namespace {

bool isDirectoryOrLink(const LHAFileHeader &header)
{
    return std::strcmp(header.compress_method, LHA_COMPRESS_TYPE_DIR) == 0;
}

// The CRC the LZH headers carry (CRC-16, polynomial 0x8005, reflected, starting at 0).
constexpr auto CrcTable = [] {
    std::array<uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        // 0xA001 is 0x8005 with its bits reversed, as the reflected form shifts to the right.
        unsigned crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xA001u : crc >> 1;
        table[i] = static_cast<uint16_t>(crc);
    }
    return table;
}();

uint16_t updateCrc(uint16_t crc, const uint8_t *data, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        crc = static_cast<uint16_t>(CrcTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8));
    return crc;
}

// Writes all of `count`, going on after short writes and signals; false at the first write
// that fails or takes nothing (a full disk).
bool writeAll(int fd, const uint8_t *data, size_t count, WriteFunction write)
{
    while (count > 0) {
        const long wrote = write(fd, data, count);
        // A signal before any byte was written is no failure; the same bytes are tried again.
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        data += wrote;
        count -= static_cast<size_t>(wrote);
    }
    return true;
}

} // namespace

long systemWrite(int fd, const void *data, std::size_t count)
{
    return ::write(fd, data, count);
}

// There is no close callback, as the destructor closes file_ itself.
const LHAInputStreamType ArchiveReader::streamType = {&ArchiveReader::readBytes, &ArchiveReader::skipBytes, nullptr};

ArchiveReader::ArchiveReader(const std::string &path)
{
    // Each step needs the one before, so a failure stops here. The methods that use reader_ check
    // it for null and then yield no member or report failure.
    file_ = lv::outside::openStream(path.c_str(), &fileSize_);
    if (file_ == nullptr)
        return;
    stream_ = lha_input_stream_new(&streamType, this);
    if (stream_ == nullptr)
        return;
    reader_ = lha_reader_new(stream_);
    if (reader_ != nullptr)
        lha_reader_set_dir_policy(reader_, LHA_READER_DIR_PLAIN);
}

ArchiveReader::~ArchiveReader()
{
    // Freed in reverse order of creation, since the reader uses the stream and the stream uses
    // file_.
    if (reader_ != nullptr)
        lha_reader_free(reader_);
    if (stream_ != nullptr)
        lha_input_stream_free(stream_);
    if (file_ != nullptr)
        std::fclose(file_);
}

int ArchiveReader::readBytes(void *self, void *buffer, size_t length)
{
    auto *archive = static_cast<ArchiveReader *>(self);
    // The count goes back as an int, so a longer request is served in part.
    const size_t wanted = length < INT_MAX ? length : INT_MAX;
    const size_t got = std::fread(buffer, 1, wanted, archive->file_);
    // End of file returns 0; only a read error returns -1.
    if (got == 0 && std::ferror(archive->file_))
        return -1;
    archive->position_ += got;
    return static_cast<int>(got);
}

// A skip beyond the end of the file means the last member's data is cut short.
int ArchiveReader::skipBytes(void *self, size_t length)
{
    auto *archive = static_cast<ArchiveReader *>(self);
    uint64_t target = archive->position_ + length;
    // The second test catches a sum that wrapped around. The position is then held at the end of
    // the file, and the flag stays set, so later skips report failure too.
    if (target > archive->fileSize_ || target < archive->position_) {
        archive->skippedPastEnd_ = true;
        target = archive->fileSize_;
    }
    if (fseeko(archive->file_, static_cast<off_t>(target), SEEK_SET) != 0)
        return 0;
    archive->position_ = target;
    return archive->skippedPastEnd_ ? 0 : 1;
}

std::optional<Member> ArchiveReader::next()
{
    while (reader_ != nullptr && !finished_) {
        LHAFileHeader *header = lha_reader_next_file(reader_);
        if (header == nullptr) {
            finished_ = true;
            break;
        }
        // Entries liblhasa makes up itself have no header in the file, so they must not be counted
        // or move nextHeaderAt_.
        if (lha_reader_current_is_fake(reader_))
            continue;
        // liblhasa has read the whole header by now, and its look-ahead buffer for finding
        // the first header is empty, so the file position is where this member's data starts.
        ++headersRead_;
        // Data starting at 60 with a compressed length of 40 puts the next header at 100.
        nextHeaderAt_ = position_ + header->compressed_length;
        if (nextHeaderAt_ > fileSize_) {
            // The member's data runs past the end of the file: it is the damaged part.
            skippedPastEnd_ = true;
            finished_ = true;
            break;
        }
        // Skipped only after the bookkeeping above, so an archive of nothing but directories can
        // still end cleanly.
        if (isDirectoryOrLink(*header))
            continue;
        auto name = memberFileName(storedFileName(header->raw_data, header->raw_data_len, header->header_level));
        if (!name)
            continue;
        // liblhasa owns the header, and it is good only until the next one is read.
        return Member{std::move(*name), header};
    }
    return std::nullopt;
}

// An archive may end exactly at the end of the file or with a zero byte where the next header
// would start. This moves the stream without updating position_, so it must wait until reading is
// finished.
bool ArchiveReader::endsAt(uint64_t offset)
{
    if (offset == fileSize_)
        return true;
    if (offset > fileSize_ || fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0)
        return false;
    return std::fgetc(file_) == 0;
}

bool ArchiveReader::endedCleanly()
{
    return finished_ && headersRead_ > 0 && !skippedPastEnd_ && endsAt(nextHeaderAt_);
}

bool ArchiveReader::extractCurrent(const std::string &path)
{
    if (reader_ == nullptr)
        return false;
    // liblhasa takes the file name as a mutable char pointer, hence the copy.
    std::string target = path;
    return lha_reader_extract(reader_, target.data(), nullptr, nullptr) != 0;
}

bool ArchiveReader::isPassedThrough(const LHAFileHeader &header)
{
    return header.os_type == LHA_OS_TYPE_MACOS;
}

// Writes each piece as soon as it is decoded and checks length and CRC only at the end. On Broken
// or WriteFailed the descriptor may therefore already hold part of the data or all of it.
ArchiveReader::Decoded ArchiveReader::decodeCurrentInto(const LHAFileHeader &header, int fd, WriteFunction write)
{
    if (reader_ == nullptr)
        return Decoded::Broken;
    std::vector<uint8_t> buffer(64 * 1024);
    uint64_t length = 0;
    uint16_t crc = 0;
    for (;;) {
        const size_t got = lha_reader_read(reader_, buffer.data(), buffer.size());
        // Zero comes back both at the end of the data and when decoding fails; the comparison
        // after the loop tells them apart.
        if (got == 0)
            break;
        length += got;
        crc = updateCrc(crc, buffer.data(), got);
        if (!writeAll(fd, buffer.data(), got, write))
            return Decoded::WriteFailed;
    }
    return length == header.length && crc == header.crc ? Decoded::Whole : Decoded::Broken;
}

} // namespace unlha
