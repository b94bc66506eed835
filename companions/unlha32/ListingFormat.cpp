/*
 * Builds the listing's text with line lengths under control, because the reader tells member lines
 * from others by length. Names are padded by character count, and each column helper returns text
 * of fixed width even for odd header values. A long name therefore lengthens the line but never
 * shifts the columns counted from its end.
 */
#include "ListingFormat.h"

#include <cstdio>
#include <ctime>

namespace unlha {

namespace {

constexpr std::string_view title = "  Name                 Original     Packed  Ratio  Date  Time  Method\n";
constexpr std::string_view rule = "  ------------------------------------------------------------------\n";
static_assert(title.size() - 1 <= longestOtherLine && rule.size() - 1 <= longestOtherLine);

// Code points, so that the 70-character rule holds whether the program counts bytes or characters.
size_t characterCount(std::string_view utf8)
{
    // Continuation bytes (10xxxxxx) are skipped, so a three-byte character such as 表 counts as
    // one.
    size_t count = 0;
    for (unsigned char c : utf8)
        count += (c & 0xC0) != 0x80;
    return count;
}

std::string ratioText(uint64_t original, uint64_t packed)
{
    uint64_t permille = 0;
    // Tenths of a percent, rounded down: 1234 packed from 2000 gives 617, printed as " 61.7%". The
    // cap at 999.9% keeps the text at six characters, and an empty member shows 0.0%.
    if (original > 0)
        permille = packed >= original * 10 ? 9999 : packed * 1000 / original;
    char text[16];
    std::snprintf(text, sizeof text, "%3u.%u%%", static_cast<unsigned>(permille / 10), static_cast<unsigned>(permille % 10));
    return text;
}

std::string dateText(unsigned timestamp)
{
    const time_t when = timestamp;
    struct tm local {};
    // The substitute has the same 19 characters as a real date and time.
    if (timestamp == 0 || localtime_r(&when, &local) == nullptr)
        return "0000-00-00 00:00:00";
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", (local.tm_year + 1900) % 10000, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

// The method comes straight from the header: keep it to what a method name may hold.
std::string methodText(std::string_view method)
{
    std::string text(method.substr(0, 5));
    for (char &c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!plain)
            c = '?';
    }
    text.resize(5, '?');
    return text;
}

} // namespace

std::string listingHead() { return std::string(title) + std::string(rule); }

std::string memberLine(const MemberSummary &member)
{
    std::string line = "  " + member.name + ' ';
    // 80 - 59 = 21 characters for the two blanks, the name and its blank, so names of up to 18
    // characters are padded to the same column.
    const size_t nameWidth = minimumMemberLine - memberColumnsWidth;
    for (size_t width = characterCount(line); width < nameWidth; ++width)
        line += ' ';
    char columns[memberColumnsWidth + 16];
    std::snprintf(columns, sizeof columns, "%10llu %10llu %6s %s %04x %s\n",
                  static_cast<unsigned long long>(member.originalSize), static_cast<unsigned long long>(member.packedSize),
                  ratioText(member.originalSize, member.packedSize).c_str(), dateText(member.timestamp).c_str(),
                  static_cast<unsigned>(member.crc), methodText(member.method).c_str());
    return line + columns;
}

std::string listingFoot(unsigned files, uint64_t originalSize, uint64_t packedSize)
{
    char total[96];
    // Even with numbers of 10, 20 and 20 digits this line has 67 characters before its LF, too few
    // to pass for a member line.
    std::snprintf(total, sizeof total, "  %u files %llu %llu %s\n", files, static_cast<unsigned long long>(originalSize),
                  static_cast<unsigned long long>(packedSize), ratioText(originalSize, packedSize).c_str());
    return std::string(rule) + total;
}

} // namespace unlha
