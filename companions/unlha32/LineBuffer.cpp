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

bool LineBuffer::append(std::string_view line)
{
    if (full_ || line.size() >= size_ - used_) {
        full_ = true;
        return false;
    }
    std::memcpy(output_ + used_, line.data(), line.size());
    used_ += line.size();
    output_[used_] = '\0';
    return true;
}

} // namespace unlha
