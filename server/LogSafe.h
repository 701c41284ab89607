#pragma once
// Text a client sent, made safe for a log line: a user id, room name, template name, property key
// or method name may carry anything, and a newline or a terminal escape in it would forge log
// lines or rewrite what an operator's terminal shows.
#include <string>
#include <string_view>

namespace rr {

// Printable ASCII and well-formed UTF-8 stay as they are. Control characters (C0, DEL, C1), the
// Unicode line and paragraph separators and the bidirectional overrides become escapes (\n, \r,
// \t, \xNN, \uNNNN), bytes that are not UTF-8 become \xNN, and backslash and the single quote the
// server's log lines put around client text are escaped too, so every escape reads back one way.
std::string LogSafe(std::string_view clientText);

}  // namespace rr
