/*
 * Pairs a vector of entries, which holds the order and owns the values, with a hash index from
 * each key to its position in that vector. Each change must keep the two in step: every index slot
 * names the entry with the same key. The typed getters look a value up and convert it by its
 * runtime class, sharing valueToString and valueToDouble with callers that hold a bare object.
 */
#include "engine/base/Dictionary.h"

#include <functional>

#include "engine/base/Array.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/base/TextToNumber.h"

namespace engine {

Dictionary* Dictionary::create() {
    auto* dictionary = new Dictionary();
    dictionary->autorelease();
    return dictionary;
}

// Hashes whichever alternative the key holds. The integer 1 and the text "1" remain different keys
// even if their hashes collide, because variant equality compares the alternative first.
std::size_t Dictionary::KeyHash::operator()(const Key& key) const {
    if (const auto* text = std::get_if<std::string>(&key)) {
        return std::hash<std::string>{}(*text);
    }
    return std::hash<std::intptr_t>{}(std::get<std::intptr_t>(key)) ^ 0x9e3779b97f4a7c15ull;
}

Ref* Dictionary::find(const Key& key) const {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : entries_[it->second].value.get();
}

void Dictionary::store(Ref* object, Key key) {
    // Storing null removes the key, so a null from find() always means that the key is absent.
    if (!object) {
        erase(key);
        return;
    }
    const auto it = index_.find(key);
    if (it != index_.end()) {
        entries_[it->second].value = object;
        return;
    }
    // The size before the push is the new entry's position. The index must copy the key here,
    // before the next line moves it away.
    index_.emplace(key, entries_.size());
    entries_.push_back({std::move(key), RefPtr<Ref>(object)});
}

void Dictionary::erase(const Key& key) {
    const auto it = index_.find(key);
    if (it == index_.end()) {
        return;
    }
    const std::size_t position = it->second;
    // Holds the value until the function returns, so a destructor that reenters the dictionary
    // finds the entries and the index consistent again.
    RefPtr<Ref> keep = entries_[position].value;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    // Entries behind the gap have moved down by one. With a, b, c at 0, 1, 2, erasing b changes
    // c's slot from 2 to 1. This makes removal linear in the number of keys.
    for (auto& [k, slot] : index_) {
        if (slot > position) {
            --slot;
        }
    }
}

void Dictionary::removeAllObjects() {
    // The old entries are released on return, after the index is cleared, so a destructor that
    // looks back sees an empty dictionary.
    std::vector<Entry> dropped;
    dropped.swap(entries_);
    index_.clear();
}

std::string Dictionary::stringForKey(const std::string& key) const {
    return valueToString(objectForKey(key));
}

// The fallback serves only a missing key or an object that is not a text, number or truth value.
// Text that holds no number still returns what String::intValue() makes of it.
int Dictionary::intForKey(const std::string& key, int fallback) const {
    const Ref* value = objectForKey(key);
    if (const auto* text = dynamic_cast<const String*>(value)) {
        return text->intValue();
    }
    if (const auto* integer = dynamic_cast<const Integer*>(value)) {
        return integer->intValue();
    }
    double number = 0.0;
    return valueToDouble(value, number) ? truncateToInt(number) : fallback;
}

double Dictionary::doubleForKey(const std::string& key, double fallback) const {
    double number = 0.0;
    return valueToDouble(objectForKey(key), number) ? number : fallback;
}

bool Dictionary::boolForKey(const std::string& key, bool fallback) const {
    const Ref* value = objectForKey(key);
    if (const auto* flag = dynamic_cast<const Bool*>(value)) {
        return flag->getValue();
    }
    // Text is tested before the numeric route so that boolValue() decides its truth, not its
    // leading number.
    if (const auto* text = dynamic_cast<const String*>(value)) {
        return text->boolValue();
    }
    double number = 0.0;
    return valueToDouble(value, number) ? number != 0.0 : fallback;
}

// A value of another class gives null, just as a missing key does.
Dictionary* Dictionary::dictionaryForKey(const std::string& key) const {
    return dynamic_cast<Dictionary*>(objectForKey(key));
}

Array* Dictionary::arrayForKey(const std::string& key) const {
    return dynamic_cast<Array*>(objectForKey(key));
}

std::vector<Dictionary::Key> Dictionary::allKeys() const {
    std::vector<Key> keys;
    keys.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        keys.push_back(entry.key);
    }
    return keys;
}

std::string valueToString(const Ref* value) {
    if (const auto* text = dynamic_cast<const String*>(value)) {
        return text->getString();
    }
    if (const auto* integer = dynamic_cast<const Integer*>(value)) {
        return std::to_string(integer->getValue());
    }
    if (const auto* real = dynamic_cast<const Double*>(value)) {
        std::string text = std::to_string(real->getValue());
        // to_string always gives six decimals; trim the zeros a reader does not expect.
        while (!text.empty() && text.back() == '0') {
            text.pop_back();
        }
        if (!text.empty() && text.back() == '.') {
            text.pop_back();
        }
        return text;
    }
    if (const auto* flag = dynamic_cast<const Bool*>(value)) {
        return flag->getValue() ? "true" : "false";
    }
    return {};
}

// Returns false for null or any other class and leaves out untouched, so callers must check the
// result before using it.
bool valueToDouble(const Ref* value, double& out) {
    if (const auto* text = dynamic_cast<const String*>(value)) {
        out = text->doubleValue();
        return true;
    }
    if (const auto* integer = dynamic_cast<const Integer*>(value)) {
        out = static_cast<double>(integer->getValue());
        return true;
    }
    if (const auto* real = dynamic_cast<const Double*>(value)) {
        out = real->getValue();
        return true;
    }
    if (const auto* flag = dynamic_cast<const Bool*>(value)) {
        out = flag->getValue() ? 1.0 : 0.0;
        return true;
    }
    return false;
}

}  // namespace engine
