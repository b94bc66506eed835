/*
 * Turns a face name and its pitch-and-family byte into one of five kinds of face, then into a font
 * to draw with. The byte decides when it names a fixed pitch or a known family; otherwise words in
 * the name do, tried in a set order, with sans-serif as the last resort. The kind supplies both
 * the substitute family name and the style hint.
 */
#include "platform/WmfFontFamily.h"

#include <QFontDatabase>
#include <array>

namespace lv::wmf {
namespace {

constexpr uint8_t FixedPitch = 0x01;
enum Family : uint8_t { FfRoman = 0x10, FfSwiss = 0x20, FfModern = 0x30, FfScript = 0x40, FfDecorative = 0x50 };

bool nameHasAny(const QString &lower, std::initializer_list<const char16_t *> words)
{
    for (const char16_t *w : words)
        if (lower.contains(QStringView(w)))
            return true;
    return false;
}

QFont::StyleHint hintFor(GenericFamily family)
{
    switch (family) {
    case GenericFamily::Serif: return QFont::Serif;
    case GenericFamily::Monospace: return QFont::TypeWriter;
    case GenericFamily::Cursive: return QFont::Cursive;
    case GenericFamily::Fantasy: return QFont::Decorative;
    case GenericFamily::SansSerif: break;
    }
    return QFont::SansSerif;
}

} // namespace

GenericFamily genericFamilyOf(const QString &face, uint8_t pitchAndFamily)
{
    // The low two bits are the pitch. A byte of 0x31 ends here, while 0x12 goes on to the family
    // nibble 0x10 and gives Serif.
    if ((pitchAndFamily & 0x03) == FixedPitch)
        return GenericFamily::Monospace;
    switch (pitchAndFamily & 0xF0) {
    case FfRoman: return GenericFamily::Serif;
    case FfSwiss: return GenericFamily::SansSerif;
    case FfModern: return GenericFamily::Monospace;
    case FfScript: return GenericFamily::Cursive;
    case FfDecorative: return GenericFamily::Fantasy;
    default: break;
    }
    // FF_DONTCARE, as many writers leave it: the name tells.
    const QString lower = face.toLower();
    if (nameHasAny(lower, {u"courier", u"mono", u"consol", u"fixed", u"terminal", u"typewriter"}))
        return GenericFamily::Monospace;
    // Sans words must be tried before the serif ones because a name can hold both: "sans serif"
    // contains "serif", and "century gothic" contains "century".
    if (nameHasAny(lower, {u"sans", u"gothic", u"ゴシック"}))
        return GenericFamily::SansSerif;
    if (nameHasAny(lower, {u"times", u"roman", u"serif", u"mincho", u"明朝", u"century", u"georgia", u"garamond",
                           u"bookman", u"palatino", u"cambria", u"antiqua"}))
        return GenericFamily::Serif;
    return GenericFamily::SansSerif;
}

QString genericFamilyName(GenericFamily family)
{
    switch (family) {
    case GenericFamily::Serif: return QStringLiteral("serif");
    case GenericFamily::Monospace: return QStringLiteral("monospace");
    case GenericFamily::Cursive: return QStringLiteral("cursive");
    case GenericFamily::Fantasy: return QStringLiteral("fantasy");
    case GenericFamily::SansSerif: break;
    }
    return QStringLiteral("sans-serif");
}

QFont fontForFace(const QString &face, uint8_t pitchAndFamily)
{
    const GenericFamily generic = genericFamilyOf(face, pitchAndFamily);
    // An empty face skips the lookup and takes the generic name at once.
    QFont font(!face.isEmpty() && QFontDatabase::hasFamily(face) ? face : genericFamilyName(generic));
    font.setStyleHint(hintFor(generic));
    return font;
}

} // namespace lv::wmf
