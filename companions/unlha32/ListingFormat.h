#pragma once
// The text of an "l" listing.
//
// The program picks member lines out by their length: every member line is longer than 70
// characters before its LF, every other line shorter. A member line is two blanks, the name,
// one blank and the columns; the columns hold no '.' followed by letters and a blank, so the
// first ".ext " in the line is the end of the name.
#include <cstdint>
#include <string>
#include <string_view>

namespace unlha {

struct MemberSummary {
    std::string name;
    uint64_t originalSize = 0;
    uint64_t packedSize = 0;
    unsigned timestamp = 0; // Unix time, 0 when unknown
    std::string_view method;
    uint16_t crc = 0;
};

// Member lines are padded to at least this many characters before the LF; the last
// memberColumnsWidth of them are the columns: original and packed size, ratio, local date and
// time, CRC, method.
inline constexpr size_t minimumMemberLine = 80;
inline constexpr size_t memberColumnsWidth = 10 + 1 + 10 + 1 + 6 + 1 + 19 + 1 + 4 + 1 + 5;
inline constexpr size_t longestOtherLine = 69;

std::string listingHead(); // title and rule lines
std::string memberLine(const MemberSummary &member);
std::string listingFoot(unsigned files, uint64_t originalSize, uint64_t packedSize); // rule and total

} // namespace unlha
