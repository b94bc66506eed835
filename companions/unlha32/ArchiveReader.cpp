#include "ArchiveReader.h"

#include "MemberName.h"
#include "StoredName.h"
#include "platform/OutsideFile.h"

#include <climits>
#include <cstring>

namespace unlha {

namespace {

bool isDirectoryOrLink(const LHAFileHeader &header)
{
    return std::strcmp(header.compress_method, LHA_COMPRESS_TYPE_DIR) == 0;
}

} // namespace

const LHAInputStreamType ArchiveReader::streamType = {&ArchiveReader::readBytes, &ArchiveReader::skipBytes, nullptr};

ArchiveReader::ArchiveReader(const std::string &path)
{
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
    const size_t wanted = length < INT_MAX ? length : INT_MAX;
    const size_t got = std::fread(buffer, 1, wanted, archive->file_);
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
        if (lha_reader_current_is_fake(reader_))
            continue;
        // liblhasa has read the whole header by now, and its look-ahead buffer for finding
        // the first header is empty, so the file position is where this member's data starts.
        ++headersRead_;
        nextHeaderAt_ = position_ + header->compressed_length;
        if (isDirectoryOrLink(*header))
            continue;
        auto name = memberFileName(storedFileName(header->raw_data, header->raw_data_len, header->header_level));
        if (!name)
            continue;
        return Member{std::move(*name), header};
    }
    return std::nullopt;
}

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
    std::string target = path;
    return lha_reader_extract(reader_, target.data(), nullptr, nullptr) != 0;
}

} // namespace unlha
