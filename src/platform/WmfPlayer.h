#pragma once
// Plays the records of a metafile onto a painter: the device context state (mapping,
// selected objects, colours, clipping, saved states) and the drawing of each record.
#include <QPainter>
#include <QRectF>

namespace lv::wmf {

class File;

// Draws `file` so that its frame fills `target` (in the painter's coordinates).
// Stops at the first record that refers to an object slot outside the table.
void play(const File &file, QPainter &painter, const QRectF &target);

} // namespace lv::wmf
