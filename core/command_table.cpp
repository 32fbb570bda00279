/*
 * Keeps the commands by name and decides whether one may run. Run looks the name up and asks
 * RefusalNow, which sets the entry's refusedWhen bits against conditions fetched afresh. If
 * nothing refuses, the handler is called while its name and source stand on the running_ stack,
 * and the CommandOutcome carries its answer back.
 */
#include "core/command_table.h"

#include <algorithm>

namespace orv {

std::string_view SourceName(CommandSource source) {
    switch (source) {
        case CommandSource::Key: return "key";
        case CommandSource::Menu: return "menu";
        case CommandSource::Tray: return "tray";
        case CommandSource::TextBox: return "textbox";
        case CommandSource::Companion: return "companion";
        case CommandSource::Map: return "map";
    }
    return "other";
}

std::string_view RefusalReason(CommandRefusal refusal) {
    switch (refusal) {
        case CommandRefusal::None: return "";
        case CommandRefusal::OptionsOpen: return "the options dialog is open";
        case CommandRefusal::Asleep: return "Orvane is in sleep mode";
        case CommandRefusal::Busy: return "a page move is being made";
    }
    return "";
}

// A replaced entry keeps its place in the list. Adding one may move the others, so a pointer from
// Find must not be kept across a call.
void CommandTable::Register(Command command) {
    auto it = std::find_if(commands_.begin(), commands_.end(), [&](const Command& c) { return c.name == command.name; });
    if (it != commands_.end()) *it = std::move(command);
    else commands_.push_back(std::move(command));
}

const Command* CommandTable::Find(std::string_view name) const {
    auto it = std::find_if(commands_.begin(), commands_.end(), [&](const Command& c) { return c.name == name; });
    return it == commands_.end() ? nullptr : &*it;
}

CommandRefusal CommandTable::RefusalNow(std::string_view name) const {
    const Command* command = Find(name);
    // An unknown name also gives None here; it is Run that reports it as unknown.
    if (command == nullptr || !conditions_) return CommandRefusal::None;
    const CommandConditions now = conditions_();
    // The order picks the reason told: a command refused both asleep and busy gives Asleep when
    // both hold.
    if ((command->refusedWhen & kRefusedOptionsOpen) && now.optionsOpen) return CommandRefusal::OptionsOpen;
    if ((command->refusedWhen & kRefusedAsleep) && now.asleep) return CommandRefusal::Asleep;
    if ((command->refusedWhen & kRefusedBusy) && now.busy) return CommandRefusal::Busy;
    return CommandRefusal::None;
}

CommandOutcome CommandTable::Run(std::string_view name, const CommandArgs& args, CommandSource source) {
    const Command* command = Find(name);
    if (command == nullptr || !command->handler) return {CommandRefusal::None, false, {}};
    const CommandRefusal refusal = RefusalNow(name);
    if (refusal != CommandRefusal::None) return {refusal, true, {}};
    // A copy: a handler may pump messages, and a nested run may register.
    const auto handler = command->handler;
    // Pushed before the handler runs, so that the handler and what it calls can see the cause. Pop
    // takes it off again even if the handler throws.
    running_.push_back({command->name, source});
    struct Pop {
        std::vector<Running>& stack;
        ~Pop() { stack.pop_back(); }
    } pop{running_};
    return {CommandRefusal::None, true, handler(args)};
}

std::string CommandOutcome::Reason() const {
    // Tested first, because an unknown command carries no refusal and an empty failure.
    if (!known) return "unknown command";
    if (refusal != CommandRefusal::None) return std::string(RefusalReason(refusal));
    return failure;
}

}  // namespace orv
