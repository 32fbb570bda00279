#pragma once
// Shared by the settings tests: the file written at the first start, and a
// model to read into and write from without an App (settings_model.h).

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tests/settings/settings_model.h"

namespace orv::test {

// Lines joined with CR LF, the last one included.
inline std::string CrLf(std::string_view lines) {
    std::string out;
    for (const char c : lines) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The file the first start writes, byte for byte: work area at the top-left
// of the screen, no rule entries, no kept lines. The end-to-end test compares
// the real program's file with the same bytes.
inline const std::string& DefaultFileText() {
    static const std::string text = [] {
        std::ifstream in(ORV_SOURCE_DIR "/tests/settings/default_orvane.ini", std::ios::binary);
        if (!in) throw std::runtime_error("tests/settings/default_orvane.ini is missing");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    return text;
}

}  // namespace orv::test
