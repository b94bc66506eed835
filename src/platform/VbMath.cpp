/*
 * Converts between numbers and text with range checks. Text is parsed to a double first, and the
 * integer forms then round it and narrow it, throwing VbError when a step fails; val instead gives
 * 0 for text it cannot read.
 */
#include "platform/VbMath.h"

#include "platform/VbError.h"

#include <cmath>
#include <limits>

namespace lv::vb {

double roundHalfEven(double v)
{
    return std::nearbyint(v); // the default rounding mode rounds halves to even
}

int16_t cInt(double v)
{
    const double r = roundHalfEven(v);
    // Tested after rounding: 32767.4 passes as 32767, while 32767.5 becomes 32768 and throws. The
    // negated form also catches NaN, which fails both comparisons.
    if (!(r >= -32768.0 && r <= 32767.0))
        throw VbError(ErrNo::Overflow);
    return static_cast<int16_t>(r);
}

int32_t cLng(double v)
{
    const double r = roundHalfEven(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        throw VbError(ErrNo::Overflow);
    return static_cast<int32_t>(r);
}

double intPart(double v) { return std::floor(v); }
double fixPart(double v) { return std::trunc(v); }

double textToNumber(const QString &text)
{
    bool ok = false;
    const QString t = text.trimmed();
    double v = t.toDouble(&ok);
    if (!ok) {
        // "&H" hexadecimal, as number texts sometimes come.
        if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
            // "&H1F" gives 31; no digits, or more than 64 bits hold, leave ok false and end as a
            // type mismatch.
            const qlonglong h = t.mid(2).toLongLong(&ok, 16);
            if (ok)
                return static_cast<double>(h);
        }
        throw VbError(ErrNo::TypeMismatch, text);
    }
    if (!std::isfinite(v))
        throw VbError(ErrNo::Overflow, text);
    return v;
}

int16_t textToInt16(const QString &text) { return cInt(textToNumber(text)); }
int32_t textToInt32(const QString &text) { return cLng(textToNumber(text)); }

float textToSingle(const QString &text)
{
    const double v = textToNumber(text);
    if (std::fabs(v) > std::numeric_limits<float>::max())
        throw VbError(ErrNo::Overflow, text);
    return static_cast<float>(v);
}

double val(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    // Letters end the number, so "12abc" gives 12 and "1e3" gives 1; "1.2.3" is taken whole, fails
    // to convert and gives 0.
    while (end < t.size() && (t[end].isDigit() || t[end] == u'.'))
        ++end;
    bool ok = false;
    const double v = t.left(end).toDouble(&ok);
    return ok ? v : 0.0;
}

bool textToBool(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return textToNumber(t) != 0.0;
}

QString str(double v)
{
    // Whole values take the integer path, so -0.0 gives "0"; 1e15 goes on to the general format
    // and gives "1e+15".
    if (v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(static_cast<long long>(v));
    return QString::number(v, 'g', 15);
}

QString singleText(float v)
{
    if (v == std::trunc(v) && std::fabs(v) < 1e7f)
        return QString::number(static_cast<long long>(v));
    // Seven digits hide the widening to double: 0.1f gives "0.1", not "0.100000001490116".
    return QString::number(static_cast<double>(v), 'g', 7);
}

int checkedIncrement16(int count)
{
    if (count >= 32767)
        throw VbError(ErrNo::Overflow);
    return count + 1;
}

} // namespace lv::vb
