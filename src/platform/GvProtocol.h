#pragma once
// The conversation between Lumivue and its helper viewer GV, shared by both programs.
//
// It stands where a DDE conversation with service "GV" and topic "System" once stood: a local
// socket named for both, in the user's private runtime folder. Each message is one line of
// UTF-8 text ended by LF:
//   client -> server   "EXECUTE <command>"    run a command, e.g. EXECUTE FileOpen("/a/b.mag")
//   client -> server   "REQUEST <item>"       ask for an item's value, e.g. REQUEST DIBRequest
//   server -> client   "<value>"              the answer to each REQUEST, e.g. OK or NG
// EXECUTE has no answer. "DIBRequest" answers "OK" once the last command is done, else "NG".
// The server accepts only peers of its own user id. Paths inside commands are quoted with
// every quote character doubled; a path holding CR or LF is never sent.
#include <QString>

namespace lv::gv {

inline constexpr const char *Service = "GV";
inline constexpr const char *Topic = "System";
inline constexpr const char *ExecutePrefix = "EXECUTE ";
inline constexpr const char *RequestPrefix = "REQUEST ";
inline constexpr const char *DoneItem = "DIBRequest";
inline constexpr const char *Done = "OK";
inline constexpr const char *NotDone = "NG";

// The full path of the socket: $XDG_RUNTIME_DIR/lumivue-GV-System while that folder is ours
// and private, else the same name in a private folder of our own in the temporary folder.
QString socketPath();

// "<path>" with every quote doubled; an empty string when the path cannot travel in a line.
QString quotePath(const QString &path);

} // namespace lv::gv
