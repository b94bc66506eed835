#pragma once
// Memory that a decoder leaves unwritten, made to show. While a HeapPattern lives, every block
// malloc takes from the heap comes filled with a pattern (glibc's M_PERTURB), blocks up to 32 MB
// come from the heap rather than from fresh zeroed mappings, and the blocks of about `bytes`
// that glibc's per-thread cache hands back untouched were filled first. Two decodes under two
// patterns then differ wherever the decoder did not write.
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <vector>

namespace lv::test {

class HeapPattern
{
public:
    HeapPattern(unsigned char fill, std::size_t bytes)
    {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        // Blocks are handed out filled with the complement of the value.
        mallopt(M_PERTURB, 0xff ^ fill);
        std::vector<void *> blocks;
        for (int i = 0; i < 16; ++i) {
            void *b = std::malloc(bytes);
            std::memset(b, fill, bytes);
            blocks.push_back(b);
        }
        for (void *b : blocks)
            std::free(b);
    }
    ~HeapPattern() { mallopt(M_PERTURB, 0); }
    HeapPattern(const HeapPattern &) = delete;
    HeapPattern &operator=(const HeapPattern &) = delete;
};

} // namespace lv::test
