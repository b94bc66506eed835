/*
 * Gives decoders one way to read a picture from a file or from memory, either piece by piece or as
 * one block. open chooses the mode and must succeed before the reading calls; a non-null m_file
 * marks file mode from then on. m_position never passes m_size, which read relies on when it works
 * out what is left, and in file mode seek adds m_offset to reach the place in the stream.
 */
#include "common/PictureSource.h"

#include "platform/OutsideFile.h"
#include "platform/SusiePluginApi.h"

#include <cstring>
#include <sys/mman.h>

namespace susie {

PictureSource::~PictureSource()
{
    if (m_mapping)
        munmap(m_mapping, m_mappingSize);
    if (m_file)
        std::fclose(m_file);
}

int PictureSource::open(const char *buf, long len, unsigned int flag)
{
    switch (flag & SUSIE_INPUT_MASK) {
    case SUSIE_INPUT_FILE:
        return openFile(buf, len);
    case SUSIE_INPUT_MEMORY:
        return openMemory(buf, len);
    default:
        return SUSIE_NOT_IMPLEMENTED;
    }
}

int PictureSource::openFile(const char *path, long offset)
{
    if (!path || offset < 0)
        return SUSIE_FILE_READ_ERROR;
    std::uint64_t fileSize = 0;
    m_file = lv::outside::openStream(path, &fileSize);
    if (!m_file)
        return SUSIE_FILE_READ_ERROR;
    m_offset = static_cast<std::uint64_t>(offset);
    if (m_offset > fileSize)
        return SUSIE_FILE_READ_ERROR;
    m_size = fileSize - m_offset;
    // A 1000-byte file opened at offset 200 has a size of 800, and seek(0) puts the stream at byte
    // 200.
    return seek(0) ? SUSIE_SUCCESS : SUSIE_FILE_READ_ERROR;
}

int PictureSource::openMemory(const char *data, long size)
{
    if (!data)
        return SUSIE_MEMORY_ERROR;
    if (size <= 0)
        return SUSIE_UNKNOWN_FORMAT;
    m_data = reinterpret_cast<const std::uint8_t *>(data);
    m_size = static_cast<std::uint64_t>(size);
    return SUSIE_SUCCESS;
}

const std::uint8_t *PictureSource::mapped()
{
    if (!m_file)
        return m_data;
    if (!m_mapping) {
        // mmap wants a page-aligned file offset, so the mapping starts at byte 0 of the file and
        // m_offset is added to the pointer instead.
        const std::uint64_t length = m_offset + m_size;
        if (m_size == 0 || length > SIZE_MAX)
            return nullptr;
        void *mapping = mmap(nullptr, static_cast<std::size_t>(length), PROT_READ, MAP_PRIVATE, fileno(m_file), 0);
        if (mapping == MAP_FAILED)
            return nullptr;
        m_mapping = mapping;
        m_mappingSize = static_cast<std::size_t>(length);
    }
    return static_cast<const std::uint8_t *>(m_mapping) + m_offset;
}

std::size_t PictureSource::read(void *into, std::size_t count)
{
    const std::uint64_t left = m_size - m_position;
    if (count > left)
        count = static_cast<std::size_t>(left);
    if (count == 0)
        return 0;
    std::size_t got = count;
    if (m_file)
        got = std::fread(into, 1, count, m_file);
    else
        std::memcpy(into, m_data + m_position, count);
    // fread may give fewer bytes than asked for, so only what arrived counts.
    m_position += got;
    return got;
}

bool PictureSource::seek(std::uint64_t position)
{
    if (position > m_size)
        return false;
    if (m_file) {
        const std::uint64_t absolute = m_offset + position;
        if (absolute > static_cast<std::uint64_t>(INT64_MAX)
            || fseeko(m_file, static_cast<off_t>(absolute), SEEK_SET) != 0)
            return false;
    }
    // Set only after the stream has moved, so a refused seek keeps the old position.
    m_position = position;
    return true;
}

bool PictureSource::readHead(std::uint8_t *head, std::size_t count)
{
    // Zeroed first, so a picture shorter than count leaves zeros behind its bytes.
    std::memset(head, 0, count);
    if (!seek(0))
        return false;
    read(head, count);
    return seek(0);
}

}
