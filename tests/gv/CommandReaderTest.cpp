// What a client sends is cut into messages however the bytes arrive, and whatever is not the
// conversation, or is larger than it allows, ends it without being kept.
#include "CommandReader.h"

#include <gtest/gtest.h>

using gv::CommandReader;
using gv::Message;

namespace {

// Six different colours, so that a swapped row, column or colour channel cannot pass for the right
// picture.
QImage quarters()
{
    QImage p(3, 2, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255), qRgb(9, 8, 7), qRgb(1, 2, 3)};
    for (int i = 0; i < 6; ++i)
        p.setPixel(i % 3, i / 3, colours[i]);
    return p;
}

// Header line, then the pixel memory as it lies. An RGB32 row of 3 pixels is 12 bytes and needs no
// padding, so this picture sends exactly 24 bytes.
QByteArray pokeOf(const QImage &p)
{
    return QByteArray("POKE Picture ") + lv::gv::shapeText(p) + '\n' +
           QByteArray(reinterpret_cast<const char *>(p.constBits()), p.sizeInBytes());
}

// Stops at the first empty next(), which means either that more bytes are needed or that the
// conversation is broken; callers tell the two apart with broken().
std::vector<Message> drain(CommandReader &r)
{
    std::vector<Message> out;
    while (std::optional<Message> m = r.next())
        out.push_back(*m);
    return out;
}

} // namespace

TEST(CommandReader, MessagesComeWholeHoweverTheBytesArrive)
{
    const QImage picture = quarters();
    const QByteArray stream = QByteArray("EXECUTE FileOpen(\"/a.png\")\nREQUEST DIBRequest\r\n") + pokeOf(picture) +
                              "EXECUTE ClipPaste()\nPOKE Picture 0 0 RGB32\n";
    // Chunks of 1, 3 and 7 bytes cut through header lines and pixel data alike; 1000 exceeds the
    // whole stream, so one feed must yield all five messages.
    for (int chunk : {1, 3, 7, 1000}) {
        CommandReader r;
        std::vector<Message> got;
        for (qsizetype at = 0; at < stream.size(); at += chunk) {
            // The last chunk is clipped to what is left, as sliced() must not reach past the end.
            r.feed(QByteArrayView(stream).sliced(at, std::min<qsizetype>(chunk, stream.size() - at)));
            for (Message &m : drain(r))
                got.push_back(m);
        }
        ASSERT_FALSE(r.broken()) << chunk;
        ASSERT_EQ(got.size(), 5u) << chunk;
        EXPECT_EQ(got[0].kind, Message::Execute);
        EXPECT_EQ(got[0].text, "FileOpen(\"/a.png\")");
        EXPECT_EQ(got[1].kind, Message::Request);
        EXPECT_EQ(got[1].text, "DIBRequest");
        EXPECT_EQ(got[2].kind, Message::Poke);
        EXPECT_EQ(got[2].picture, picture);
        EXPECT_EQ(got[3].text, "ClipPaste()");
        EXPECT_EQ(got[4].kind, Message::Poke);
        // A size of 0 0 is a valid message carrying no picture, unlike 3 0 in the next test, which
        // breaks the conversation.
        EXPECT_TRUE(got[4].picture.isNull());
    }
}

TEST(CommandReader, WhatIsNotTheConversationEndsIt)
{
    // 20000 x 20000 is 400,000,000 pixels, against a bound of 268,435,456.
    const QByteArray cases[] = {
        QByteArray(lv::gv::LongestLine + 1, 'x'),                 // a line without end, too long
        QByteArray("HELLO\n"),                                    // no message at all
        QByteArray("POKE Picture 20000 20000 RGB32\n"),           // beyond 2^28 pixels
        QByteArray("POKE Picture 3 2 RGB24\n"),                   // no such format
        QByteArray("POKE Picture -3 2 RGB32\n"),
        QByteArray("POKE Picture 3 0 RGB32\n"),
        QByteArray("POKE Picture 03 2 RGB32\n"),
        QByteArray("POKE Clipboard 3 2 RGB32\n"),
    };
    for (const QByteArray &bytes : cases) {
        CommandReader r;
        r.feed(bytes);
        EXPECT_FALSE(r.next()) << bytes.left(40).constData();
        EXPECT_TRUE(r.broken()) << bytes.left(40).constData();
        r.feed("EXECUTE ClipCopy()\n");
        EXPECT_FALSE(r.next()) << "a broken conversation stays broken";
    }
}

TEST(CommandReader, APictureWaitsForAllItsBytes)
{
    const QByteArray poke = pokeOf(quarters());
    CommandReader r;
    // 23 of the 24 pixel bytes are there: nothing to hand out yet, but no fault either.
    r.feed(QByteArrayView(poke).chopped(1));
    EXPECT_FALSE(r.next());
    EXPECT_FALSE(r.broken());
    r.feed(QByteArrayView(poke).last(1));
    const std::optional<Message> m = r.next();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->picture, quarters());
}
