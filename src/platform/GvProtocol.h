#pragma once
// The conversation between Lumivue and its helper viewer GV, shared by both programs.
//
// It stands where a DDE conversation with service "GV" and topic "System" once stood: a local
// socket named for both and for the Lumivue it serves, in the user's private runtime folder.
// Each message is one line of UTF-8 text ended by LF:
//   client -> server   "EXECUTE <command>"    run a command, e.g. EXECUTE FileOpen("/a/b.mag")
//   client -> server   "REQUEST <item>"       ask for an item's value, e.g. REQUEST DIBRequest
//   server -> client   "<value>"              the answer to each REQUEST, e.g. OK or NG
// EXECUTE has no answer. "DIBRequest" answers "OK" once the last command is done, else "NG".
//
// Pictures travel through the conversation's own exchange, never the desktop clipboard:
//   client -> server   "POKE Picture <w> <h> <format>" + picture bytes   fill the exchange
//   client -> server   "REQUEST Picture"                                 read the exchange
//   server -> client   "<w> <h> <format>" + picture bytes                its answer ("0 0 RGB32"
//                                                                        for an empty exchange)
// The bytes are the rows of a QImage of that format (RGB32 or ARGB32), top row first, 4 bytes
// per pixel without padding, in the byte order of the machine both programs run on.
//
// A client that reads descriptors along with the bytes asks for the picture without its bytes:
//   client -> server   "REQUEST SharedPicture"
//   server -> client   "<w> <h> <format> sealed"    with the descriptor of a memory file that
//                                                   holds the same rows, sealed (SealedPicture.h)
// A server that cannot pass one answers as to "REQUEST Picture" instead.
//
// The server accepts only peers of its own user id. Paths inside commands are quoted with
// every quote character doubled; a path holding CR or LF is never sent. Both ends bound what
// they read: a line, a picture's pixels, and the time they wait.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace lv::gv {

inline constexpr const char *Service = "GV";
inline constexpr const char *Topic = "System";
inline constexpr const char *ExecutePrefix = "EXECUTE ";
inline constexpr const char *RequestPrefix = "REQUEST ";
inline constexpr const char *PokePrefix = "POKE ";
inline constexpr const char *DoneItem = "DIBRequest";
inline constexpr const char *PictureItem = "Picture";
inline constexpr const char *SharedPictureItem = "SharedPicture";
inline constexpr const char *SealedMark = "sealed";
inline constexpr const char *Done = "OK";
inline constexpr const char *NotDone = "NG";
// GV's argument for serving the conversation; the instance of its Lumivue follows it.
inline constexpr const char *ServeArgument = "/DDE";

// The longest line either end reads; a quoted path of the longest file name fits many times.
inline constexpr qsizetype LongestLine = 64 * 1024;
// The most pixels a picture may have, as the picture plug-ins allow.
inline constexpr qint64 MostPixels = qint64(1) << 28;

// This program's instance, which names its own GV's conversation (its process id).
QString ownInstance();

// The full path of the socket of `instance`: $XDG_RUNTIME_DIR/lumivue-GV-System-<instance>
// while that folder is ours and private, else the same name in a private folder of our own in
// the temporary folder. An instance may hold letters, digits, '-' and '_' only.
QString socketPath(const QString &instance = ownInstance());
bool isValidInstance(const QString &instance);

// True when the peer on a connected local socket runs as this user.
bool peerIsSameUser(qintptr socketDescriptor);

// "<path>" with every quote doubled; an empty string when the path cannot travel in a line.
QString quotePath(const QString &path);

// A picture's size and pixel format as the exchange carries them.
struct PictureShape {
    int width = 0;
    int height = 0;
    QImage::Format format = QImage::Format_RGB32;
    qint64 bytes() const { return qint64(width) * height * 4; }
    bool isEmpty() const { return width == 0 || height == 0; }
};

// The picture in the form the exchange carries (RGB32, or ARGB32 when it has alpha).
QImage wirePicture(const QImage &picture);
// "<w> <h> <format>" for a picture in wire form; "0 0 RGB32" for a null picture.
QByteArray shapeText(const QImage &wire);
// Reads "<w> <h> <format>": decimal sizes (both 0, or both positive within MostPixels) and
// "RGB32" or "ARGB32"; nothing when the text is anything else.
std::optional<PictureShape> parseShape(QByteArrayView text);

} // namespace lv::gv
