// GV's command reader: whatever a client sends, in whatever pieces, is cut into messages or
// ends the conversation, within the bounds of a line and a picture; every EXECUTE line is read
// as a command.
#include "CommandReader.h"
#include "GvCommand.h"

#include <cstddef>
#include <cstdlib>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the size of the pieces the bytes arrive in.
    const size_t piece = 1 + data[0] % 64;
    gv::CommandReader reader;
    for (size_t at = 1; at < size; at += piece) {
        reader.feed(QByteArrayView(reinterpret_cast<const char *>(data) + at, qsizetype(std::min(piece, size - at))));
        while (std::optional<gv::Message> m = reader.next()) {
            if (m->kind == gv::Message::Execute) {
                const gv::Command c = gv::parseCommand(m->text);
                if (c.kind == gv::Command::FileOpen && (c.path.isEmpty() || c.path.contains(u'\n')))
                    std::abort();
            }
        }
    }
    return 0;
}
