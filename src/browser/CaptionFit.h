#pragma once
// A cell's caption shortened to its room: characters are taken off its end and a "*" put in
// their place until it fits, or until one character is left. The text can be a line of an
// album that is megabytes long, so the cut is found in logarithmic steps, never by measuring
// the whole caption once per character dropped.
#include <QFontMetrics>
#include <QString>
#include <QStringView>
#include <initializer_list>

namespace lv::caption {

// The caption that fits in `room` pixels: the text itself when it fits, otherwise its first
// characters and a "*" (at least "*"). `width`, when given, receives the caption's width
// (fm.horizontalAdvance of it), from the measurement fit made of it where there was one.
QString fit(const QString &text, int room, const QFontMetrics &fm, int *width = nullptr);

// fit of the pieces joined, without joining pieces of megabytes first: only the start of the
// text is joined when that start is already too wide for the room.
QString fitJoined(std::initializer_list<QStringView> pieces, int room, const QFontMetrics &fm);

} // namespace lv::caption
