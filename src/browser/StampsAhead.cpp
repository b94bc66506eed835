#include "browser/StampsAhead.h"

#include "core/App.h"
#include "platform/VbError.h"
#include "sources/BackgroundDecode.h"
#include "sources/FileTypes.h"

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>

namespace lv {

StampsAhead::StampsAhead(App &app) : app_(app) { askers_.setMaxThreadCount(64); }

StampsAhead::~StampsAhead() { askers_.waitForDone(); }

QStringList StampsAhead::filesOf(int first, int count) const
{
    const ListState &l = app_.list;
    QStringList files;
    for (int j = std::max(0, first); j < l.PictCount && j < first + count; ++j) {
        const PictEntry &e = l.PictList[j];
        if (e.Cached && FileTypes::CanNameAFile(e.Folder, e.FileName))
            files << FileTypes::DiskFile(e.path());
    }
    return files;
}

StampsAhead::Run StampsAhead::start(QStringList files)
{
    const FileSystem &fs = app_.fs();
    Run run{std::move(files), {}};
    run.dates = QtConcurrent::mapped(&askers_, run.files, [&fs](const QString &file) -> qint64 {
        try {
            return fs.stamp(file).modifiedNs;
        } catch (const VbError &) {
            return NoDate;
        }
    });
    return run;
}

void StampsAhead::take(const Run &run)
{
    // A blocking wait would ask on this thread too, and on a share each ask is a round trip the
    // window waits for: the window's events run while the askers ask.
    awaitLettingEventsRun(app_, QFuture<void>(run.dates), [] { return false; });
    const QList<qint64> times = run.dates.results();
    for (qsizetype i = 0; i < run.files.size() && i < times.size(); ++i)
        dates_.insert(run.files[i], times[i]);
}

void StampsAhead::clear()
{
    dates_.clear();
    ahead_.clear();
    lastFirst_ = -1;
    askedUpTo_ = 0;
}

void StampsAhead::ask(int first, int count)
{
    if (first <= lastFirst_)
        clear();
    lastFirst_ = first;
    const QStringList files = filesOf(first, count);
    auto unknown = [this, &files] {
        return std::any_of(files.cbegin(), files.cend(), [this](const QString &f) { return !dates_.contains(f); });
    };
    // The blocks asked ahead, in order, as far as this one needs them.
    while (!ahead_.empty() && unknown()) {
        const Run run = std::move(ahead_.front());
        ahead_.pop_front();
        take(run);
    }
    QStringList missing;
    for (const QString &file : files)
        if (!dates_.contains(file))
            missing << file;
    if (!missing.isEmpty())
        take(start(std::move(missing)));
    askedUpTo_ = std::max(askedUpTo_, first + count);
    // The blocks after this one, asked while it is drawn.
    for (const int end = first + count * (1 + BlocksAhead); askedUpTo_ < end && askedUpTo_ < app_.list.PictCount; askedUpTo_ += count)
        if (QStringList next = filesOf(askedUpTo_, count); !next.isEmpty())
            ahead_.push_back(start(std::move(next)));
}

const qint64 *StampsAhead::find(const QString &disk) const
{
    const auto it = dates_.constFind(disk);
    return it == dates_.cend() ? nullptr : &*it;
}

} // namespace lv
