#pragma once
// The little JSON the companion prints: UTF-8 passed through, the rest escaped.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace orv {

std::string JsonString(const std::string& utf8);
std::string JsonNumbers(std::initializer_list<int64_t> numbers);

}  // namespace orv
