#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// A map from text keys to values that enumerates in the order of insertion,
// as the word tables are read (content order first, then the bare symbols).
// Adding under a key already present keeps the first value.
template <class T>
class OrderedDict {
public:
    using Entry = std::pair<std::string, T>;

    // False, and nothing changes, when the key is already present.
    bool Add(std::string key, T value) {
        auto [it, added] = index_.try_emplace(key, entries_.size());
        if (!added) return false;
        entries_.emplace_back(std::move(key), std::move(value));
        return true;
    }

    // The value under the key, or nullptr.
    const T* Find(std::string_view key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    T* Find(std::string_view key) {
        return const_cast<T*>(static_cast<const OrderedDict&>(*this).Find(key));
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        index_.clear();
    }

    // Entries (key, value) in insertion order.
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    // Lets Find look up a string_view without making a string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index_;
};
