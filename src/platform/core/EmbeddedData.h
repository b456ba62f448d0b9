#pragma once
// Files of data/ compiled into the program.
#include <optional>
#include <string_view>

namespace core {
// The contents of data/<name>, or nothing when no such file was delivered.
std::optional<std::string_view> embeddedData(std::string_view name);
}  // namespace core
