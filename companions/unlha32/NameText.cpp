/*
 * Converts names through iconv, trying UTF-8 first and CP932 second, and falls back to plain ASCII
 * when neither accepts the bytes.
 */
#include "NameText.h"

#include <cerrno>
#include <iconv.h>

namespace unlha {

std::optional<std::string> toUtf8(std::string_view text, const char *encoding)
{
    iconv_t converter = iconv_open("UTF-8", encoding);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string result;
    std::string input(text);
    char *in = input.data();
    size_t inLeft = input.size();
    char chunk[256];
    bool valid = true;
    while (inLeft > 0) {
        char *out = chunk;
        size_t outLeft = sizeof chunk;
        const size_t done = iconv(converter, &in, &inLeft, &out, &outLeft);
        result.append(chunk, sizeof chunk - outLeft);
        // E2BIG means that the chunk is full: its bytes are already appended, and the next round
        // goes on from where iconv stopped. An invalid or cut-off character rejects the whole
        // text.
        if (done == static_cast<size_t>(-1) && errno != E2BIG) {
            valid = false;
            break;
        }
    }
    iconv_close(converter);
    if (!valid)
        return std::nullopt;
    return result;
}

std::string nameToUtf8(std::string_view stored)
{
    // Converting UTF-8 to itself serves as the validity check.
    if (auto same = toUtf8(stored, "UTF-8"))
        return *same;
    if (auto japanese = toUtf8(stored, "CP932"))
        return *japanese;
    std::string ascii(stored);
    for (char &c : ascii) {
        if (static_cast<unsigned char>(c) >= 0x80)
            c = '_';
    }
    return ascii;
}

} // namespace unlha
