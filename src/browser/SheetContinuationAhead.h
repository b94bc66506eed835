#pragma once
// A continuation sheet written ahead of its pair, shared by the drawing that wrote it and the
// pair's write that renames it.
#include "browser/SheetContinuations.h"
#include "platform/Leftovers.h"

#include <QFuture>
#include <QString>
#include <memory>

namespace lv {

struct SheetContinuations::Ahead {
    QString path;
    qint64 key = 0;
    QFuture<void> done;
    // Set by the worker before `done` finishes.
    bool ok = false;
    // Kept from the leftover sweeps of other writes until it is renamed or removed.
    std::unique_ptr<leftovers::FileHold> hold;
};

} // namespace lv
