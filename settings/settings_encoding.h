#pragma once
// The settings file's bytes as text. The program writes the system's ANSI
// code page; a file a text editor saved as UTF-16 (either byte order) or as
// UTF-8 with a byte-order mark says so in its first bytes and is read as what
// it is.

#include <string>
#include <string_view>

namespace orv {

enum class FileEncoding { Ansi, Utf8Bom, Utf16Le, Utf16Be };

struct DecodedFile {
    FileEncoding encoding = FileEncoding::Ansi;
    // UTF-8 without the mark; for Ansi the bytes as they are, which the
    // caller converts from the code page.
    std::string text;
};

DecodedFile DecodeSettingsBytes(std::string_view bytes);

// "UTF-16 LE" ...; for messages and the log.
const char* EncodingName(FileEncoding encoding);

}  // namespace orv
