#pragma once
// The caller's output buffer, filled with whole lines only and always NUL-terminated.
#include <cstddef>
#include <string_view>

namespace unlha {

class LineBuffer
{
public:
    // `output` may be null or `size` 0: then nothing is ever written.
    LineBuffer(char *output, size_t size);

    // Adds the lines of `text` (each ended by LF), one by one, as long as each fits together
    // with the terminating NUL. Once a line has not fitted, later ones are refused too, so the
    // buffer always holds a prefix of the full text.
    void append(std::string_view text);

private:
    char *output_;
    size_t size_;
    size_t used_ = 0;
    bool full_ = false;
};

} // namespace unlha
