#pragma once
// Every action the user can ask for, by name: keys, menus, the tray icon,
// the command box and the console companion all run the same entry, and
// whether it may run now is decided once, here.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_system.h"

namespace orv {

// The failure of a page command given a page the grid does not have.
inline constexpr char kOutsideGridText[] = "page outside the grid";
// A monitor number the desktop does not have.
inline constexpr char kNoSuchMonitorText[] = "no such monitor";

// Where a command came from: the watch names it as the cause of a page move.
enum class CommandSource { Key, Menu, Tray, TextBox, Companion, Map };
std::string_view SourceName(CommandSource source);

struct CommandArgs {
    // A direction (-1, 0 or 1 each way), or a page (column, row, from 1), or
    // the index of a jump key in x.
    int32_t x = 0;
    int32_t y = 0;
    // The window a carry or a send takes; 0 lets the command choose.
    WindowHandle window = 0;
    // show|hide|toggle|full, on|off|toggle.
    std::string word;
    // Where each monitor has its own pages: the monitor (as the system
    // numbers it) a page command acts on; 0 the one under the pointer.
    int32_t monitor = 0;
};

// What keeps a command from running now, most important first.
enum class CommandRefusal { None, OptionsOpen, Asleep, Busy };
// The text the user is told.
std::string_view RefusalReason(CommandRefusal refusal);

// Bits of Command::refusedWhen.
enum RefusedWhen : unsigned {
    kAlwaysAllowed = 0,
    kRefusedAsleep = 1,
    kRefusedOptionsOpen = 2,
    kRefusedBusy = 4,  // a page move is being made
};

// What the program is doing now, as far as commands care.
struct CommandConditions {
    bool asleep = false;
    bool optionsOpen = false;
    bool busy = false;
};

struct Command {
    std::string name;
    // The arguments as a usage line shows them ("C R", "left|right|up|down").
    std::string arguments;
    unsigned refusedWhen = kAlwaysAllowed;
    // Empty when done, else why it could not be done (no window to carry).
    std::function<std::string(const CommandArgs&)> handler;
};

struct CommandOutcome {
    CommandRefusal refusal = CommandRefusal::None;
    bool known = true;
    std::string failure;
    bool Done() const { return known && refusal == CommandRefusal::None && failure.empty(); }
    // What the user is told when it was not done.
    std::string Reason() const;
};

class CommandTable {
public:
    // A second entry of the same name replaces the first.
    void Register(Command command);
    const Command* Find(std::string_view name) const;
    const std::vector<Command>& Commands() const { return commands_; }
    // The program's state, asked at each run.
    void SetConditions(std::function<CommandConditions()> conditions) { conditions_ = std::move(conditions); }
    // Why `name` may not run now (CommandRefusal::None: it may).
    CommandRefusal RefusalNow(std::string_view name) const;
    CommandOutcome Run(std::string_view name, const CommandArgs& args, CommandSource source);

    // The command running now, innermost first; empty when none.
    struct Running {
        std::string name;
        CommandSource source;
    };
    const std::vector<Running>& RunningNow() const { return running_; }

private:
    std::vector<Command> commands_;
    std::function<CommandConditions()> conditions_;
    std::vector<Running> running_;
};

}  // namespace orv
