#pragma once
// The tables behind ui::TextOf, one per language, each indexed by ui::Text.
#include "core/texts.h"

namespace orv::ui {

const TextEntry* JapaneseTexts();
const TextEntry* EnglishTexts();

}  // namespace orv::ui
