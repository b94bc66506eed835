#include "browser/CaptionFit.h"

#include <algorithm>

namespace lv::caption {

QString fit(const QString &text, int room, const QFontMetrics &fm, int *width)
{
    const qsizetype n = text.size();
    if (n <= 1) {
        if (width)
            *width = fm.horizontalAdvance(text);
        return text;
    }
    // The first prefix length, doubling, that no longer fits on its own: the caption cannot
    // keep more than that, so nothing longer is ever measured.
    qsizetype tooLong = 1;
    while (tooLong < n && fm.horizontalAdvance(text.left(tooLong)) <= room)
        tooLong *= 2;
    if (tooLong >= n) {
        if (const int whole = fm.horizontalAdvance(text); whole <= room) {
            if (width)
                *width = whole;
            return text;
        }
    }
    // Dropping a character at a time leaves text.left(p) + "*" for p = n - 2 down to 0, and
    // stops at the longest that fits, or at "*". Widths grow with p, so halve the range.
    qsizetype lo = 0, hi = std::min(tooLong, n - 2);
    int loWidth = -1;
    while (lo < hi) {
        const qsizetype mid = lo + (hi - lo + 1) / 2;
        if (const int w = fm.horizontalAdvance(text.left(mid) + u'*'); w <= room) {
            lo = mid;
            loWidth = w;
        } else {
            hi = mid - 1;
        }
    }
    const QString caption = text.left(lo) + u'*';
    if (width)
        *width = loWidth >= 0 ? loWidth : fm.horizontalAdvance(caption);
    return caption;
}

QString fitJoined(std::initializer_list<QStringView> pieces, int room, const QFontMetrics &fm)
{
    // fit measures prefixes of doubling length and stops at the first one too wide; when the
    // prefix of Probe characters is too wide, it stops there at the latest and never reaches the
    // cut, so the start gives the same caption as the whole text.
    constexpr qsizetype Probe = qsizetype(1) << 15;
    constexpr qsizetype Cut = 2 * Probe;
    const auto joined = [pieces](qsizetype limit) {
        QString text;
        for (const QStringView piece : pieces)
            text += piece.first(std::min(piece.size(), limit - text.size()));
        return text;
    };
    qsizetype total = 0;
    for (const QStringView piece : pieces)
        total += piece.size();
    if (total > Cut) {
        const QString start = joined(Cut);
        if (fm.horizontalAdvance(start.first(Probe)) > room)
            return fit(start, room, fm);
    }
    return fit(joined(total), room, fm);
}

} // namespace lv::caption
