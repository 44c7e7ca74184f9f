#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Array;

// A map from text or integer keys to retained objects, iterated in insertion order (property
// lists are read and written back in file order).
class Dictionary : public Ref {
public:
    using Key = std::variant<std::string, std::intptr_t>;

    static Dictionary* create();

    std::size_t count() const { return entries_.size(); }
    Ref* objectForKey(const std::string& key) const { return find(Key(key)); }
    Ref* objectForKey(std::intptr_t key) const { return find(Key(key)); }
    // Replaces an existing value in place, keeping the key's position.
    void setObject(Ref* object, const std::string& key) { store(object, Key(key)); }
    void setObject(Ref* object, std::intptr_t key) { store(object, Key(key)); }
    void removeObjectForKey(const std::string& key) { erase(Key(key)); }
    void removeObjectForKey(std::intptr_t key) { erase(Key(key)); }
    void removeAllObjects();

    // The value under key as text: a String's text, a number written out, "" otherwise.
    std::string stringForKey(const std::string& key) const;
    // The value under key as a number: numbers as they are, texts by the leading-number rules.
    int intForKey(const std::string& key, int fallback = 0) const;
    double doubleForKey(const std::string& key, double fallback = 0.0) const;
    bool boolForKey(const std::string& key, bool fallback = false) const;
    Dictionary* dictionaryForKey(const std::string& key) const;
    Array* arrayForKey(const std::string& key) const;

    // Keys in insertion order.
    std::vector<Key> allKeys() const;
    struct Entry {
        Key key;
        RefPtr<Ref> value;
    };
    const std::vector<Entry>& entries() const { return entries_; }

private:
    Dictionary() = default;
    Ref* find(const Key& key) const;
    void store(Ref* object, Key key);
    void erase(const Key& key);

    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    std::vector<Entry> entries_;
    std::unordered_map<Key, std::size_t, KeyHash> index_;
};

// The text of a value object: String as is, numbers written out, "" for anything else.
std::string valueToString(const Ref* value);
// The number of a value object by the same rules as Dictionary::intForKey.
bool valueToDouble(const Ref* value, double& out);

}  // namespace engine
