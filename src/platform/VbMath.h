#pragma once
// The program's arithmetic: 16- and 32-bit checked conversions, its three roundings, and
// numbers read from text, with the error numbers its handlers expect (6 overflow, 13 type mismatch).
#include <QString>
#include <cstdint>

namespace lv::vb {

// Round to the nearest whole number, halves to even.
double roundHalfEven(double v);
// 16-bit value of a number, rounded halves to even; error 6 outside -32768..32767.
int16_t cInt(double v);
// 32-bit value of a number, rounded halves to even; error 6 outside the 32-bit range.
int32_t cLng(double v);
// Whole part towards minus infinity (the program's Int) and towards zero (its Fix).
double intPart(double v);
double fixPart(double v);

// Numbers read from text: blanks around them are ignored; anything else that is not a
// number raises error 13, a value out of range error 6.
double textToNumber(const QString &text);
int16_t textToInt16(const QString &text);
int32_t textToInt32(const QString &text);
float textToSingle(const QString &text);
// The number at the start of a text, 0 when it starts with none (never fails).
double val(const QString &text);
// "True"/"False" (any case) or a number, non-zero meaning true.
bool textToBool(const QString &text);

// A number as the program writes it: general format, no leading zeros or blanks.
QString str(double v);
// A single-precision number as text, shortest form that reads back the same.
QString singleText(float v);

// Adds one to a 16-bit count, raising error 6 past 32767.
int checkedIncrement16(int count);

} // namespace lv::vb
