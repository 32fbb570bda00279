#pragma once

namespace orv {

// The languages the program's texts are written in (ui/texts.h).
enum class Language { Japanese, English };

}  // namespace orv
