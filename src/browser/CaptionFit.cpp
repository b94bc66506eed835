#include "browser/CaptionFit.h"

namespace lv::caption {

QString fit(const QString &text, int room, const QFontMetrics &fm)
{
    const qsizetype n = text.size();
    if (n <= 1)
        return text;
    // The first prefix length, doubling, that no longer fits on its own: the caption cannot
    // keep more than that, so nothing longer is ever measured.
    qsizetype tooLong = 1;
    while (tooLong < n && fm.horizontalAdvance(text.left(tooLong)) <= room)
        tooLong *= 2;
    if (tooLong >= n && fm.horizontalAdvance(text) <= room)
        return text;
    // Dropping a character at a time leaves text.left(p) + "*" for p = n - 2 down to 0, and
    // stops at the longest that fits, or at "*". Widths grow with p, so halve the range.
    qsizetype lo = 0, hi = std::min(tooLong, n - 2);
    while (lo < hi) {
        const qsizetype mid = lo + (hi - lo + 1) / 2;
        if (fm.horizontalAdvance(text.left(mid) + u'*') <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    return text.left(lo) + u'*';
}

} // namespace lv::caption
