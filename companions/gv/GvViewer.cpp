/*
 * Carries out parsed commands on two pictures, the current one and the exchange, and mirrors the
 * current one in a window. Copying between the two only shares QImage pixels until one is changed.
 * A command that replaces the current picture breaks out of the switch to the refresh at its end;
 * the others return at once. The window is built by the first showCurrent(), so code that may run
 * earlier checks for null.
 */
#include "GvViewer.h"

#include "PictureDecoder.h"
#include "platform/GvProtocol.h"
#include "platform/QuarterTurn.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>

namespace gv {

GvViewer::GvViewer() = default;
GvViewer::~GvViewer() = default;

void GvViewer::run(const Command &c)
{
    switch (c.kind) {
    case Command::FileOpen:
        // A picture that cannot be read leaves none, so the exchange never passes on the last one.
        current_ = decodeFile(c.path);
        if (c.turn)
            current_ = lv::quarterTurn(current_, c.turn == 'L' ? lv::TurnDirection::Left : lv::TurnDirection::Right);
        if (window_)
            window_->setWindowTitle(QStringLiteral("GV - ") + QFileInfo(c.path).fileName());
        break;
    case Command::ClipCopy:
        exchange_ = current_;
        return;
    case Command::ClipPaste:
        current_ = exchange_;
        break;
    case Command::Rotate:
        // Any turn but 'L', 0 included, goes right.
        current_ = lv::quarterTurn(current_, c.turn == 'L' ? lv::TurnDirection::Left : lv::TurnDirection::Right);
        break;
    case Command::ShowWindow:
        if (c.show)
            showCurrent();
        else if (window_)
            window_->hide();
        return;
    case Command::Exit:
        // Set as well as signalled: GvServer tests the flag after each command and stops reading
        // messages.
        exitAsked_ = true;
        emit exitRequested();
        return;
    case Command::Unknown:
        return;
    }
    // The window follows the picture only while the user has it on the screen.
    if (window_ && window_->isVisible())
        showCurrent();
}

SealedPicture GvViewer::sealedExchange()
{
    const SealedPicture sealed = sealedPicture(lv::gv::wirePicture(exchange_));
    // On failure both pictures stay as they were, and GvServer sends the exchange as bytes.
    if (sealed.descriptor < 0)
        return sealed;
    // Nothing keeps writing into pixels that have been sealed.
    if (current_.constBits() == sealed.picture.constBits())
        current_ = sealed.picture;
    exchange_ = sealed.picture;
    return sealed;
}

void GvViewer::showCurrent()
{
    if (!window_) {
        window_ = std::make_unique<QScrollArea>();
        window_->setWindowTitle(QStringLiteral("GV"));
        label_ = new QLabel;
        label_->setAlignment(Qt::AlignCenter);
        // The scroll area now owns the label, so label_ lives as long as window_.
        window_->setWidget(label_);
        window_->setWidgetResizable(true);
        window_->resize(640, 480);
    }
    if (current_.isNull())
        label_->setText(QStringLiteral("表示できません"));
    else
        label_->setPixmap(QPixmap::fromImage(current_));
    window_->show();
}

void GvViewer::openAndShow(const QString &path)
{
    run(Command{Command::FileOpen, path, 0, false});
    showCurrent();
    // On a first open run() had no window to title and showCurrent() names it plain GV, so the
    // file name is set here.
    window_->setWindowTitle(QStringLiteral("GV - ") + QFileInfo(path).fileName());
}

} // namespace gv
