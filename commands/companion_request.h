#pragma once
// The console companion's words: parsed the same way by the companion
// (before it connects) and by the program (which trusts no caller).
#include <string>
#include <vector>

#include "core/command_table.h"

namespace orv {

// Exit codes a script can branch on.
enum CompanionExit : int {
    kCompanionDone = 0,
    kCompanionNotRunning = 1,
    kCompanionUsage = 2,
    kCompanionRefused = 3,
};

inline constexpr char kCompanionUsageText[] =
    "usage: orvanec page C R | move|step|carry left|right|up|down | send C R | home | back | gather | "
    "distribute | remeasure | map show|hide|toggle|full | sleep on|off | exit | status | watch; "
    "move, step, carry, page and back take --monitor N where each monitor has its own pages";
inline constexpr char kNotRunningText[] = "Orvane is not running";

struct CompanionRequest {
    enum class Kind { Command, Status, Watch };
    Kind kind = Kind::Command;
    // The command table's entry and its arguments (Kind::Command).
    std::string command;
    CommandArgs args;
};

struct ParsedRequest {
    bool ok = false;
    CompanionRequest request;
    std::string error;  // what was wrong, when not ok
};

// `words` are the companion's arguments, without the program name.
ParsedRequest ParseCompanionWords(const std::vector<std::string>& words);
// The request as it travels: the words joined by single spaces.
std::string RequestLine(const std::vector<std::string>& words);
std::vector<std::string> SplitRequestLine(const std::string& line);

// Reply lines: "out TEXT" for standard output, "end CODE TEXT" last (one
// line: for code 2 the companion adds the usage line itself).
std::string OutLine(const std::string& text);
std::string EndLine(int code, const std::string& text);

// One reply line as the companion reads it.
struct ReplyLine {
    enum class Kind { Out, End, Bad } kind = Kind::Bad;
    int code = 0;
    std::string text;
};
ReplyLine ParseReplyLine(const std::string& line);

}  // namespace orv
