#pragma once
// lvlog.txt: the steps the program passes through, written only when it was started with "/t".
#include <QString>

namespace lv {

class App;

class TraceLog
{
public:
    explicit TraceLog(App &app) : app_(app) {}
    // Appends one line; never reports a failure. Lets pending events run before and after,
    // as every traced procedure has always allowed.
    void TraceLogLine(const QString &text);
    void operator()(const QString &text) { TraceLogLine(text); }
    QString path() const;

private:
    App &app_;
};

} // namespace lv
