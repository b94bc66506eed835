/*
 * Turns record bytes into text in two ways that share decoderFor: decodeText converts the string
 * in one call, while decodeTextPieces cuts it into characters first and keeps their byte
 * positions. The character set picks both the converter and the lead-byte ranges, so the two
 * switches must agree on which sets are double-byte.
 */
#include "platform/WmfText.h"

#include <QStringDecoder>

namespace lv::wmf {
namespace {

bool isLeadByte(uint8_t charset, uint8_t b)
{
    switch (charset) {
    case ShiftJisCharset: return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case HangulCharset:
    case Gb2312Charset:
    case ChineseBig5Charset: return b >= 0x81 && b <= 0xFE;
    default: return false;
    }
}

QStringDecoder decoderFor(uint8_t charset)
{
    if (charset == SymbolCharset)
        return QStringDecoder(QStringDecoder::Latin1);
    // Qt may have no converter for a name, which leaves the decoder invalid; Latin-1 then still
    // gives one character per byte.
    QStringDecoder decoder(encodingForCharset(charset));
    return decoder.isValid() ? std::move(decoder) : QStringDecoder(QStringDecoder::Latin1);
}

} // namespace

const char *encodingForCharset(uint8_t charset)
{
    switch (charset) {
    case SymbolCharset: return "ISO-8859-1";
    case 77: return "macintosh";
    case ShiftJisCharset: return "windows-31j";
    case HangulCharset: return "windows-949";
    case Gb2312Charset: return "GBK";
    case ChineseBig5Charset: return "Big5";
    case 161: return "windows-1253";
    case 162: return "windows-1254";
    case 163: return "windows-1258";
    case 177: return "windows-1255";
    case 178: return "windows-1256";
    case 186: return "windows-1257";
    case 204: return "windows-1251";
    case 222: return "windows-874";
    case 238: return "windows-1250";
    case 255: return "IBM437";
    default: return "windows-1252";
    }
}

std::vector<TextPiece> decodeTextPieces(const QByteArray &bytes, uint8_t charset)
{
    QStringDecoder decoder = decoderFor(charset);
    std::vector<TextPiece> pieces;
    const int size = int(bytes.size());
    for (int i = 0; i < size;) {
        // A lead byte that ends the string has no partner and counts as one byte. For Shift-JIS,
        // 41 82 A0 gives pieces at 0 (one byte) and 1 (two bytes).
        const int length = (isLeadByte(charset, uint8_t(bytes[i])) && i + 1 < size) ? 2 : 1;
        pieces.push_back(TextPiece{decoder.decode(bytes.mid(i, length)), i, length});
        i += length;
    }
    return pieces;
}

QString decodeText(const QByteArray &bytes, uint8_t charset)
{
    QStringDecoder decoder = decoderFor(charset);
    return decoder.decode(bytes);
}

} // namespace lv::wmf
