/*
 * Copies text line by line into a buffer the caller owns, moving the NUL along behind each copied
 * line.
 */
#include "LineBuffer.h"

#include <cstring>

namespace unlha {

LineBuffer::LineBuffer(char *output, size_t size)
    : output_(output), size_(output == nullptr ? 0 : size)
{
    if (size_ > 0)
        output_[0] = '\0';
    else
        full_ = true;
}

void LineBuffer::append(std::string_view text)
{
    while (!text.empty() && !full_) {
        const size_t feed = text.find('\n');
        const size_t length = feed == std::string_view::npos ? text.size() : feed + 1;
        // An equal length is refused because the NUL needs a byte: with 6 bytes left, a line of 5
        // fits and one of 6 does not.
        if (length >= size_ - used_) {
            full_ = true;
            return;
        }
        std::memcpy(output_ + used_, text.data(), length);
        used_ += length;
        output_[used_] = '\0';
        text.remove_prefix(length);
    }
}

} // namespace unlha
