/*
 * Turns the companion's arguments into a request, and writes and reads the lines that cross the
 * link. ParseCompanionWords takes the monitor option out first, gives the remaining words to
 * ParseVerb, then checks that the verb accepts a monitor. The words travel as the line RequestLine
 * builds, and SplitRequestLine recovers them so that they can be parsed again on the other side.
 * Replies are written by OutLine and EndLine and read by ParseReplyLine.
 */
#include "commands/companion_request.h"

#include <charconv>

namespace orv {

namespace {

// Sets one axis and leaves the other alone, so args must come in with both at 0: "up" then gives x
// 0, y -1.
bool Direction(const std::string& word, CommandArgs& args) {
    if (word == "left") args.x = -1;
    else if (word == "right") args.x = 1;
    else if (word == "up") args.y = -1;
    else if (word == "down") args.y = 1;
    else return false;
    return true;
}

// The whole word must be a number, so "12a" fails, though value may already be overwritten by
// then. Six characters at most, sign included, keep the result between -99999 and 999999.
bool Number(const std::string& word, int32_t& value) {
    if (word.empty() || word.size() > 6) return false;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && end == word.data() + word.size();
}

ParsedRequest Fail(std::string error) { return {false, {}, std::move(error)}; }

ParsedRequest Asking(std::string name, CommandArgs args = {}) {
    ParsedRequest parsed;
    parsed.ok = true;
    parsed.request.command = std::move(name);
    parsed.request.args = std::move(args);
    return parsed;
}

ParsedRequest ParseVerb(const std::vector<std::string>& words);

}  // namespace

ParsedRequest ParseCompanionWords(const std::vector<std::string>& given) {
    // "--monitor N", anywhere: the monitor a page command acts on where each
    // monitor has its own pages.
    std::vector<std::string> words;
    int32_t monitor = 0;
    for (size_t i = 0; i < given.size(); ++i) {
        if (given[i] != "--monitor") {
            words.push_back(given[i]);
            continue;
        }
        // 0 means no monitor given yet. Since only 1 to 30 is accepted, a nonzero value here is a
        // second "--monitor", which is refused. The bounds test must come before given[i + 1] is
        // read.
        if (monitor != 0 || i + 1 >= given.size() || !Number(given[i + 1], monitor) || monitor < 1 || monitor > 30)
            return Fail("--monitor takes one monitor number, from 1");
        // Steps over the number, so that ParseVerb does not see it as an argument of the verb.
        ++i;
    }
    ParsedRequest parsed = ParseVerb(words);
    if (!parsed.ok || monitor == 0) return parsed;
    const std::string& verb = parsed.request.command;
    if (verb != "move" && verb != "step" && verb != "carry" && verb != "page" && verb != "back")
        return Fail("--monitor is for move, step, carry, page and back");
    parsed.request.args.monitor = monitor;
    return parsed;
}

namespace {

ParsedRequest ParseVerb(const std::vector<std::string>& words) {
    if (words.empty()) return Fail("no command");
    const std::string& verb = words[0];
    // Relies on the empty check above: size() - 1 would wrap round for no words.
    const size_t extra = words.size() - 1;
    const auto one = [&](std::initializer_list<const char*> allowed) {
        if (extra != 1) return false;
        for (const char* w : allowed)
            if (words[1] == w) return true;
        return false;
    };
    if (verb == "move" || verb == "step" || verb == "carry") {
        CommandArgs args;
        if (extra != 1 || !Direction(words[1], args)) return Fail(verb + " takes left, right, up or down");
        return Asking(verb, args);
    }
    if (verb == "page" || verb == "send") {
        CommandArgs args;
        // Only the lower bound can be checked here, as the grid's size is not known to the parser;
        // a page too far out is refused when the command runs.
        if (extra != 2 || !Number(words[1], args.x) || !Number(words[2], args.y) || args.x < 1 || args.y < 1)
            return Fail(verb + " takes a column and a row, counted from 1");
        return Asking(verb, args);
    }
    if (verb == "map") {
        if (!one({"show", "hide", "toggle", "full"})) return Fail("map takes show, hide, toggle or full");
        CommandArgs args;
        args.word = words[1];
        return Asking(verb, args);
    }
    if (verb == "sleep") {
        if (!one({"on", "off"})) return Fail("sleep takes on or off");
        CommandArgs args;
        args.word = words[1];
        return Asking(verb, args);
    }
    for (const char* plain : {"home", "back", "gather", "distribute", "remeasure", "exit", "status", "watch"}) {
        if (verb != plain) continue;
        if (extra != 0) return Fail(verb + " takes no arguments");
        // Asking leaves kind at Command, so only status and watch need it changed.
        ParsedRequest parsed = Asking(verb);
        if (verb == "status") parsed.request.kind = CompanionRequest::Kind::Status;
        if (verb == "watch") parsed.request.kind = CompanionRequest::Kind::Watch;
        return parsed;
    }
    return Fail("unknown command: " + verb);
}

}  // namespace

// Joins without quoting. That loses nothing for words ParseCompanionWords has accepted, since none
// of them is empty or holds a space.
std::string RequestLine(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& w : words) {
        if (!line.empty()) line += ' ';
        line += w;
    }
    return line;
}

// Runs of spaces give no empty words: "page  2 1" still splits into three.
std::vector<std::string> SplitRequestLine(const std::string& line) {
    std::vector<std::string> words;
    size_t at = 0;
    while (at < line.size()) {
        const size_t space = line.find(' ', at);
        const size_t end = space == std::string::npos ? line.size() : space;
        if (end > at) words.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

std::string OutLine(const std::string& text) { return "out " + text; }

// An empty text leaves a trailing space, as in "end 0 ", which ParseReplyLine reads back as an
// empty text.
std::string EndLine(int code, const std::string& text) { return "end " + std::to_string(code) + " " + text; }

ReplyLine ParseReplyLine(const std::string& line) {
    if (line.rfind("out ", 0) == 0) return {ReplyLine::Kind::Out, 0, line.substr(4)};
    // The digit test rules out a negative code, and the size test before it keeps line[4] in
    // range.
    if (line.rfind("end ", 0) == 0 && line.size() >= 5 && line[4] >= '0' && line[4] <= '9') {
        // For "end 3 not now" the space is at 5, so the code is "3" and the text, spaces included,
        // starts at 6.
        const size_t space = line.find(' ', 4);
        const std::string code = line.substr(4, space == std::string::npos ? std::string::npos : space - 4);
        int value = 0;
        const auto [end, ec] = std::from_chars(code.data(), code.data() + code.size(), value);
        // A code such as "2x", or one too large for int, makes the line Bad.
        if (ec != std::errc() || end != code.data() + code.size()) return {};
        return {ReplyLine::Kind::End, value, space == std::string::npos ? "" : line.substr(space + 1)};
    }
    return {};
}

}  // namespace orv
