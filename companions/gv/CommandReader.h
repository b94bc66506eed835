#pragma once
// Cuts the bytes a client sends into the conversation's messages: EXECUTE and REQUEST lines,
// and POKE lines with the picture bytes that follow them. Everything is bounded: a line longer
// than the conversation allows, a picture larger than a picture may be or a line that is no
// message at all ends the conversation, and nothing is kept beyond the message being read.
#include "platform/GvProtocol.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace gv {

struct Message {
    enum Kind { Execute, Request, Poke };
    Kind kind = Execute;
    QString text;     // Execute: the command; Request: the item
    QImage picture;   // Poke: the picture (null for an empty one)
};

class CommandReader
{
public:
    // Takes more bytes from the client.
    void feed(QByteArrayView bytes);
    // The next whole message, or nothing until more bytes come (or for good once broken()).
    std::optional<Message> next();
    // The client sent something that is not the conversation; it is to be dropped.
    bool broken() const { return broken_; }

private:
    QByteArray pending_;
    bool broken_ = false;
    // A POKE whose picture bytes are still coming.
    std::optional<lv::gv::PictureShape> poke_;
    QImage pokePicture_;
    qint64 pokeGot_ = 0;
};

} // namespace gv
