#pragma once
// The font a metafile's LOGFONT asks for, as this system can draw it.  Pictures made on
// Windows name "Times New Roman", "Courier New" or "Arial", which a Linux desktop rarely
// has; the face then gives way to the system's serif, monospace or sans family, chosen as
// the Windows font mapper would: by the pitch-and-family byte first, then by the name.
#include <QFont>
#include <QString>
#include <cstdint>

namespace lv::wmf {

enum class GenericFamily { Serif, SansSerif, Monospace, Cursive, Fantasy };

// The kind of face `face` is, by the LOGFONT pitch-and-family byte (fixed pitch, then the
// family in the high nibble) and, where that says nothing, by words in the name.
GenericFamily genericFamilyOf(const QString &face, uint8_t pitchAndFamily);

// The generic family name fontconfig resolves ("serif", "monospace", ...).
QString genericFamilyName(GenericFamily family);

// The face itself when the system has it, else its generic family; the style hint is set
// either way, for the characters the chosen font lacks.
QFont fontForFace(const QString &face, uint8_t pitchAndFamily);

} // namespace lv::wmf
