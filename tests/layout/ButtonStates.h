#pragma once
// A toolbar's buttons as one string, for comparing what a view shows.
#include "forms/ButtonBar.h"

#include <QString>

namespace lv::test {

// Every button position as "e" (visible, enabled), "d" (visible, disabled) or "-" (hidden).
inline QString buttonStates(const ButtonBar &bar)
{
    QString out;
    for (int pos = 1; pos <= bar.count(); ++pos)
        out += !bar.isButtonVisible(pos) ? u'-' : bar.isButtonEnabled(pos) ? u'e' : u'd';
    return out;
}

} // namespace lv::test
