/*
 * Works as a small state machine over a byte buffer: feed appends, next takes at most one message
 * off the front, and callers repeat next until it returns nothing. While poke_ is set, buffered
 * bytes are picture data; otherwise they are text up to a line feed. Once broken_ is set, feed
 * ignores input and next stays empty.
 */
#include "CommandReader.h"

#include <algorithm>
#include <cstring>

namespace gv {

void CommandReader::feed(QByteArrayView bytes)
{
    if (!broken_)
        pending_.append(bytes);
}

std::optional<Message> CommandReader::next()
{
    if (broken_)
        return std::nullopt;
    if (poke_) {
        // The picture's bytes go straight into it as they come.
        const qint64 want = std::min<qint64>(poke_->bytes() - pokeGot_, pending_.size());
        if (want > 0) {
            // With 100 bytes due, 60 held and then 50 more, the calls copy 60 and 40; the last 10
            // stay as the start of the next line.
            std::memcpy(pokePicture_.bits() + pokeGot_, pending_.constData(), size_t(want));
            pending_.remove(0, want);
            pokeGot_ += want;
        }
        if (pokeGot_ < poke_->bytes())
            return std::nullopt;
        Message m{Message::Poke, QString::fromLatin1(lv::gv::PictureItem), pokePicture_};
        pokePicture_ = QImage();
        poke_.reset();
        return m;
    }
    const qsizetype lf = pending_.indexOf('\n');
    if (lf < 0) {
        if (pending_.size() > lv::gv::LongestLine) {
            broken_ = true;
            pending_.clear();
        }
        return std::nullopt;
    }
    if (lf > lv::gv::LongestLine) {
        broken_ = true;
        pending_.clear();
        return std::nullopt;
    }
    QByteArray line = pending_.left(lf);
    pending_.remove(0, lf + 1);
    if (line.endsWith('\r'))
        line.chop(1);
    const auto starts = [&](const char *prefix) { return line.startsWith(prefix); };
    if (starts(lv::gv::ExecutePrefix))
        return Message{Message::Execute, QString::fromUtf8(line.sliced(qstrlen(lv::gv::ExecutePrefix))), QImage()};
    if (starts(lv::gv::RequestPrefix))
        return Message{Message::Request, QString::fromUtf8(line.sliced(qstrlen(lv::gv::RequestPrefix))), QImage()};
    const QByteArray pokePicture = QByteArray(lv::gv::PokePrefix) + lv::gv::PictureItem + ' ';
    if (line.startsWith(pokePicture)) {
        poke_ = lv::gv::parseShape(QByteArrayView(line).sliced(pokePicture.size()));
        if (poke_) {
            pokeGot_ = 0;
            if (!poke_->isEmpty()) {
                pokePicture_ = QImage(poke_->width, poke_->height, poke_->format);
                // The copy in next runs straight through the image, so its size with row padding
                // must equal the announced byte count.
                if (pokePicture_.isNull() || pokePicture_.sizeInBytes() != poke_->bytes()) {
                    poke_.reset();
                    pokePicture_ = QImage();
                    broken_ = true;
                    pending_.clear();
                    return std::nullopt;
                }
            }
            // Goes one level deep, since poke_ is now set; an empty picture is complete at once.
            return next();
        }
    }
    broken_ = true;
    pending_.clear();
    return std::nullopt;
}

} // namespace gv
