#pragma once
// The picture a host points a plug-in at: a file from an offset on, or a block of memory.
// Positions are relative to the picture's first byte.
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace susie {

class PictureSource {
public:
    PictureSource() = default;
    PictureSource(const PictureSource &) = delete;
    PictureSource &operator=(const PictureSource &) = delete;
    ~PictureSource();

    // Opens what the entry's buf, len and flag describe; returns a SusieResult.
    int open(const char *buf, long len, unsigned int flag);

    bool isMemory() const { return m_file == nullptr; }
    // The whole picture in memory mode, null in file mode.
    const std::uint8_t *data() const { return m_data; }
    // The open file in file mode, positioned where the last read or seek left it.
    std::FILE *file() const { return m_file; }
    // Bytes from the picture's start to the end of the file or block.
    std::uint64_t size() const { return m_size; }
    std::uint64_t position() const { return m_position; }

    // The picture's bytes in memory: the block itself, or in file mode the file mapped for
    // reading (kept until the source is destroyed), as libtiff maps the files it opens itself.
    // Null when the file cannot be mapped or is empty.
    const std::uint8_t *mapped();

    // Reads up to count bytes from the current position; returns how many it read.
    std::size_t read(void *into, std::size_t count);
    // Moves to a position inside the picture (the end included).
    bool seek(std::uint64_t position);
    // Copies up to count leading bytes into head, zero-fills the rest and rewinds.
    bool readHead(std::uint8_t *head, std::size_t count);

private:
    int openFile(const char *path, long offset);
    int openMemory(const char *data, long size);

    std::FILE *m_file = nullptr;
    const std::uint8_t *m_data = nullptr;
    std::uint64_t m_offset = 0;
    std::uint64_t m_size = 0;
    std::uint64_t m_position = 0;
    void *m_mapping = nullptr;
    std::size_t m_mappingSize = 0;
};

}
