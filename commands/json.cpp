/*
 * Builds JSON text by appending to a string, either one quoted string or an array of integers.
 */
#include "commands/json.h"

#include <cstdio>

namespace orv {

std::string JsonString(const std::string& utf8) {
    std::string out = "\"";
    for (const char ch : utf8) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would wrongly pass the
        // test for control characters below.
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char esc[8];
                    std::snprintf(esc, sizeof esc, "\\u%04x", c);
                    out += esc;
                } else {
                    out += ch;
                }
        }
    }
    return out + "\"";
}

std::string JsonNumbers(std::initializer_list<int64_t> numbers) {
    std::string out = "[";
    for (const int64_t n : numbers) {
        // Longer than the bracket means a number came before; no numbers give "[]".
        if (out.size() > 1) out += ',';
        out += std::to_string(n);
    }
    return out + "]";
}

}  // namespace orv
