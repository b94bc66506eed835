#pragma once
// The dates of the files of the cached pictures ahead of a drawing, asked on worker threads all
// at once (on a network share each ask is a round trip), so that the freshness of their
// thumbnails costs the interface thread no call to the file system. While the cells of one
// block are drawn, the dates of the blocks after it are already being asked.
#include <QFuture>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <deque>
#include <limits>

namespace lv {

class App;

class StampsAhead
{
public:
    // A date that could not be read: the thumbnail is never fresh.
    static constexpr qint64 NoDate = std::numeric_limits<qint64>::max();
    // Blocks asked ahead of the one being drawn.
    static constexpr int BlocksAhead = 4;

    explicit StampsAhead(App &app);
    // Waits for the asks still running (they use the file system, which goes after this).
    ~StampsAhead();
    StampsAhead(const StampsAhead &) = delete;
    StampsAhead &operator=(const StampsAhead &) = delete;

    // The dates of the cached entries' files from `first` on (at most `count`); waits for them
    // letting events run. A `first` not past the last one begins anew (a new drawing): the
    // dates asked before go. The next blocks of `count` entries are asked at once.
    void ask(int first, int count);
    void clear();
    bool isEmpty() const { return dates_.isEmpty(); }
    // The date (ns) asked for a disk file, or null.
    const qint64 *find(const QString &disk) const;

private:
    struct Run {
        QStringList files;
        QFuture<qint64> dates;
    };
    QStringList filesOf(int first, int count) const;
    Run start(QStringList files);
    void take(const Run &run);

    App &app_;
    QHash<QString, qint64> dates_;
    std::deque<Run> ahead_;
    int lastFirst_ = -1;
    int askedUpTo_ = 0;   // list entries below this were asked, or are being asked
    // Each ask waits for the disk or the network rather than a core: more threads than cores.
    QThreadPool askers_;
};

} // namespace lv
