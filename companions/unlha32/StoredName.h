#pragma once
// The file-name bytes exactly as an LZH header stores them.
//
// liblhasa's own filename field is not usable for Japanese archives: for header levels 0 and 1 it
// splits the name at every byte 0x5C, which is also the second byte of many Shift_JIS characters
// (表, ソ, 十), and it lower-cases names it takes for MS-DOS upper case, which rewrites Shift_JIS
// second bytes in the range 'A'..'Z'. So the name is read again from the raw header here.
#include <cstddef>
#include <cstdint>
#include <string>

namespace unlha {

// The filename extended header (0x01) when there is one, else for levels 0 and 1 the base
// header's name field, which may include a folder part with '\' or '/'. The folder extended
// header (0x02) is left out. Empty when the header holds no name.
std::string storedFileName(const uint8_t *raw, size_t rawLength, int headerLevel);

} // namespace unlha
