#pragma once

#include <optional>
#include <string>
#include <utility>

// What reading a content file gave: the value, or a message that names the file and the
// problem, ready for the log and the message box.
template <typename T>
struct LoadResult {
    std::optional<T> value;
    std::string error;

    bool ok() const { return value.has_value(); }

    static LoadResult success(T loaded) { return {std::move(loaded), {}}; }
    static LoadResult failure(std::string message) { return {std::nullopt, std::move(message)}; }
};
