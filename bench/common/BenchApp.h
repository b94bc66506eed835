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
    struct Options {
        QStringList companions;            // files copied from the build into AppDir (unlha32.so, IFJPEG.SPI)
        std::unique_ptr<FileSystem> fs;    // a counting file system, or null for the real one
        bool processEvents = false;        // let the event loop run where the program lets it
        bool showWindow = false;           // the main window on the screen (a real display)
    };
    explicit BenchApp(Options options);
    App &app() { return *app_; }
    QStringList messages() const;

private:
    QTemporaryDir appDir_;
    std::unique_ptr<App> app_;
    QStringList *messages_ = nullptr;
};

} // namespace lv::bench
