#pragma once
// Text bytes of metafile records, decoded by the character set of the selected font.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace lv::wmf {

enum Charset : uint8_t {
    AnsiCharset = 0,
    DefaultCharset = 1,
    SymbolCharset = 2,
    ShiftJisCharset = 128,
    HangulCharset = 129,
    Gb2312Charset = 134,
    ChineseBig5Charset = 136,
};

// One character and the bytes it came from, so that per-byte spacing arrays line up.
struct TextPiece
{
    QString text;
    int firstByte = 0;
    int byteCount = 0;
};

// The encoding name a font's character set stands for.
const char *encodingForCharset(uint8_t charset);

// The bytes split into characters (a double-byte character set keeps lead and trail
// byte together) and decoded.
std::vector<TextPiece> decodeTextPieces(const QByteArray &bytes, uint8_t charset);

// The whole string decoded.
QString decodeText(const QByteArray &bytes, uint8_t charset);

} // namespace lv::wmf
