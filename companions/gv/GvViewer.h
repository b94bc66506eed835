#pragma once
// GV's state and its one window: the current picture, the picture exchange, and the commands
// of the conversation that work on them.
#include "GvCommand.h"
#include "SharedPixels.h"

#include <QImage>
#include <QObject>
#include <memory>

class QLabel;
class QScrollArea;

namespace gv {

class GvViewer : public QObject
{
    Q_OBJECT
public:
    GvViewer();
    ~GvViewer() override;

    // Runs one command to its end.
    void run(const Command &command);
    // Opens a picture (without the conversation) and shows the window.
    void openAndShow(const QString &path);

    const QImage &current() const { return current_; }
    const QImage &exchange() const { return exchange_; }
    void setExchange(const QImage &picture) { exchange_ = picture; }
    // The exchange in wire form in a sealed memory file, to be handed over without a copy; the
    // exchange (and the current picture when it is the same) is that sealed picture from now on.
    SealedPicture sealedExchange();
    bool exitAsked() const { return exitAsked_; }

signals:
    void exitRequested();

private:
    void showCurrent();

    QImage current_;
    QImage exchange_;
    bool exitAsked_ = false;
    std::unique_ptr<QScrollArea> window_;
    QLabel *label_ = nullptr;
};

} // namespace gv
