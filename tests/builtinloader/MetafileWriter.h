#pragma once
// Metafiles written by the tests themselves, record by record.
#include <QByteArray>
#include <QtEndian>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

// A plain metafile of the given records (function, parameter words) after a square window.
QByteArray plainMetafile(const std::vector<std::pair<uint16_t, std::vector<uint16_t>>> &records, uint16_t window = 100)
{
    QByteArray bytes(18, '\0');
    auto *h = reinterpret_cast<uchar *>(bytes.data());
    qToLittleEndian<uint16_t>(1, h);      // in memory
    qToLittleEndian<uint16_t>(9, h + 2);  // header words
    qToLittleEndian<uint16_t>(0x300, h + 4);
    qToLittleEndian<uint16_t>(4, h + 10); // declared object slots
    auto append = [&](uint16_t function, const std::vector<uint16_t> &words) {
        QByteArray r(int(6 + 2 * words.size()), '\0');
        auto *p = reinterpret_cast<uchar *>(r.data());
        qToLittleEndian<uint32_t>(uint32_t(3 + words.size()), p);
        qToLittleEndian<uint16_t>(function, p + 4);
        for (size_t i = 0; i < words.size(); ++i)
            qToLittleEndian<uint16_t>(words[i], p + 6 + 2 * i);
        bytes += r;
    };
    append(0x020C, {window, window});
    for (const auto &[function, words] : records)
        append(function, words);
    append(0x0000, {});
    return bytes;
}

} // namespace
