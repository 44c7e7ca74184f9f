#include "gameserver/config/SettingsLoader.h"

#include <toml++/toml.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>
#include <variant>
#include <vector>

namespace gameserver {
namespace {

using Field = std::variant<std::string ServerSettings::*, int ServerSettings::*,
                           bool ServerSettings::*, double ServerSettings::*>;

struct Entry {
    const char* section;
    const char* key;
    Field field;
};

const std::vector<Entry>& entries() {
    static const std::vector<Entry> table = {
        {"server", "listen", &ServerSettings::listen},
        {"server", "io_threads", &ServerSettings::ioThreads},
        {"server", "worker_threads", &ServerSettings::workerThreads},
        {"server", "max_connections", &ServerSettings::maxConnections},
        {"server", "max_body_bytes", &ServerSettings::maxBodyBytes},
        {"server", "max_header_bytes", &ServerSettings::maxHeaderBytes},
        {"server", "request_timeout_seconds", &ServerSettings::requestTimeoutSeconds},
        {"server", "shutdown_grace_seconds", &ServerSettings::shutdownGraceSeconds},
        {"server", "maintenance", &ServerSettings::maintenance},
        {"server", "database", &ServerSettings::database},
        {"lives", "seconds_per_life", &ServerSettings::secondsPerLife},
        {"lives", "max_asks_per_day", &ServerSettings::maxAsksPerDay},
        {"lives", "max_gifts_per_day", &ServerSettings::maxGiftsPerDay},
        {"offer_wall", "url", &ServerSettings::offerWallUrl},
        {"offer_wall", "on", &ServerSettings::offerWallOn},
        {"offer_wall", "rate_percent", &ServerSettings::offerWallRatePercent},
        {"interstitial", "games_between", &ServerSettings::interstitialGames},
        {"interstitial", "seconds_between", &ServerSettings::interstitialSeconds},
        {"update", "latest_version", &ServerSettings::latestVersion},
        {"update", "minimum_version", &ServerSettings::minimumVersion},
        {"update", "download_url", &ServerSettings::downloadUrl},
        {"shop", "coin_sale", &ServerSettings::coinSale},
        {"facebook", "verify_url", &ServerSettings::facebookVerifyUrl},
    };
    return table;
}

std::string dottedName(const Entry& entry) {
    return std::string(entry.section) + "." + entry.key;
}

const Entry* findEntry(std::string_view section, std::string_view key) {
    for (const Entry& entry : entries()) {
        if (section == entry.section && key == entry.key) {
            return &entry;
        }
    }
    return nullptr;
}

// Stores one TOML value into its field; false when the type does not fit.
bool assignNode(const toml::node& node, const Field& field, ServerSettings& settings) {
    return std::visit(
        [&](auto member) {
            using Value = std::remove_cvref_t<decltype(settings.*member)>;
            if constexpr (std::is_same_v<Value, std::string>) {
                if (auto text = node.value_exact<std::string>()) {
                    settings.*member = *text;
                    return true;
                }
            } else if constexpr (std::is_same_v<Value, bool>) {
                if (auto flag = node.value_exact<bool>()) {
                    settings.*member = *flag;
                    return true;
                }
            } else if constexpr (std::is_same_v<Value, int>) {
                if (auto number = node.value_exact<int64_t>()) {
                    if (*number >= INT32_MIN && *number <= INT32_MAX) {
                        settings.*member = static_cast<int>(*number);
                        return true;
                    }
                }
            } else {
                if (auto number = node.value<double>()) {
                    settings.*member = *number;
                    return true;
                }
            }
            return false;
        },
        field);
}

// Environment values are text; they are read with the same types as the file's.
bool assignText(std::string_view text, const Field& field, ServerSettings& settings) {
    return std::visit(
        [&](auto member) {
            using Value = std::remove_cvref_t<decltype(settings.*member)>;
            if constexpr (std::is_same_v<Value, std::string>) {
                settings.*member = std::string(text);
                return true;
            } else if constexpr (std::is_same_v<Value, bool>) {
                if (text == "true" || text == "1") {
                    settings.*member = true;
                    return true;
                }
                if (text == "false" || text == "0") {
                    settings.*member = false;
                    return true;
                }
                return false;
            } else {
                Value number{};
                auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
                if (error != std::errc() || end != text.data() + text.size()) {
                    return false;
                }
                settings.*member = number;
                return true;
            }
        },
        field);
}

std::string environmentName(const Entry& entry) {
    std::string name = std::string("GRAVELURK_") + entry.section + "_" + entry.key;
    for (char& c : name) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

// A database address may carry a password ("postgresql://user:secret@host/db"); printed
// settings show that one is set, never what it is.
std::string withoutPassword(const std::string& text) {
    std::size_t scheme = text.find("://");
    std::size_t at = text.find('@');
    if (scheme == std::string::npos || at == std::string::npos || at < scheme) {
        return text;
    }
    std::size_t colon = text.find(':', scheme + 3);
    if (colon == std::string::npos || colon > at) {
        return text;
    }
    return text.substr(0, colon + 1) + "***" + text.substr(at);
}

std::string describeValue(const Field& field, const ServerSettings& settings) {
    return std::visit(
        [&](auto member) {
            using Value = std::remove_cvref_t<decltype(settings.*member)>;
            std::ostringstream out;
            if constexpr (std::is_same_v<Value, std::string>) {
                out << toml::value<std::string>(withoutPassword(settings.*member));
            } else if constexpr (std::is_same_v<Value, bool>) {
                out << (settings.*member ? "true" : "false");
            } else if constexpr (std::is_same_v<Value, double>) {
                out << toml::value<double>(settings.*member);
            } else {
                out << settings.*member;
            }
            return out.str();
        },
        field);
}

}  // namespace

std::string SettingsLoader::readFile(const std::string& path, ServerSettings& settings) {
    toml::parse_result parsed = toml::parse_file(path);
    if (!parsed) {
        std::ostringstream message;
        message << path << ":" << parsed.error().source().begin.line << ": "
                << parsed.error().description();
        return message.str();
    }
    const toml::table& table = parsed.table();
    for (auto&& [sectionKey, sectionNode] : table) {
        const toml::table* section = sectionNode.as_table();
        if (!section) {
            return path + ": \"" + std::string(sectionKey.str()) + "\" must be a [section]";
        }
        for (auto&& [key, node] : *section) {
            const Entry* entry = findEntry(sectionKey.str(), key.str());
            std::string where = path + ":" + std::to_string(node.source().begin.line) + ": ";
            std::string name = std::string(sectionKey.str()) + "." + std::string(key.str());
            if (!entry) {
                return where + "unknown setting " + name;
            }
            if (!assignNode(node, entry->field, settings)) {
                return where + "wrong type for " + name;
            }
        }
    }
    return {};
}

std::string SettingsLoader::readEnvironment(const Environment& lookup, ServerSettings& settings) {
    for (const Entry& entry : entries()) {
        std::string name = environmentName(entry);
        const char* value = lookup(name.c_str());
        if (value && !assignText(value, entry.field, settings)) {
            return name + ": not a valid value for " + dottedName(entry);
        }
    }
    return {};
}

std::string SettingsLoader::validate(const ServerSettings& s) {
    struct Range {
        const char* name;
        long value;
        long low;
        long high;
    };
    const Range ranges[] = {
        {"server.io_threads", s.ioThreads, 1, 64},
        {"server.worker_threads", s.workerThreads, 1, 256},
        {"server.max_connections", s.maxConnections, 1, 1000000},
        {"server.max_body_bytes", s.maxBodyBytes, 1024, 64 << 20},
        {"server.max_header_bytes", s.maxHeaderBytes, 512, 1 << 20},
        {"server.request_timeout_seconds", s.requestTimeoutSeconds, 1, 3600},
        {"server.shutdown_grace_seconds", s.shutdownGraceSeconds, 0, 3600},
        {"lives.seconds_per_life", s.secondsPerLife, 1, 86400 * 7},
        {"lives.max_asks_per_day", s.maxAsksPerDay, 0, 1000000},
        {"lives.max_gifts_per_day", s.maxGiftsPerDay, 0, 1000000},
        {"offer_wall.rate_percent", s.offerWallRatePercent, 0, 100},
        {"interstitial.games_between", s.interstitialGames, 0, 1000000},
    };
    for (const Range& range : ranges) {
        if (range.value < range.low || range.value > range.high) {
            return std::string(range.name) + " must be between " + std::to_string(range.low) +
                   " and " + std::to_string(range.high);
        }
    }
    if (!std::isfinite(s.interstitialSeconds) || s.interstitialSeconds < 0) {
        return "interstitial.seconds_between must be a number of seconds, 0 or more";
    }
    return {};
}

std::string SettingsLoader::describe(const ServerSettings& settings) {
    std::ostringstream out;
    std::string section;
    for (const Entry& entry : entries()) {
        if (section != entry.section) {
            section = entry.section;
            out << (out.tellp() > 0 ? "\n" : "") << "[" << section << "]\n";
        }
        out << entry.key << " = " << describeValue(entry.field, settings) << "\n";
    }
    return out.str();
}

}  // namespace gameserver
