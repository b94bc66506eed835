#pragma once
// An App for the benchmarks: started over a private AppDir, offscreen, with message boxes that
// answer themselves and settings in memory, so that a benchmark measures the program alone.
#include "core/App.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace lv::bench {

// Median of the values, in the values' unit.
double median(QList<double> values);

// Milliseconds since `start` (from a QElapsedTimer's nsecsElapsed).
inline double millis(qint64 nanoseconds) { return double(nanoseconds) / 1e6; }

class BenchApp
{
public:
    // `withUnlha` copies unlha32.so from the build into AppDir.
    explicit BenchApp(bool withUnlha, std::unique_ptr<FileSystem> fs = nullptr);
    App &app() { return *app_; }
    QStringList messages() const;

private:
    QTemporaryDir appDir_;
    std::unique_ptr<App> app_;
    QStringList *messages_ = nullptr;
};

} // namespace lv::bench
