#pragma once
#include <any>
#include <string>
#include <unordered_map>

#include "app/utils/Singleton.h"

// The app-wide keyed object cache (sprites by key). Utils takes it when it is
// made. Main thread only: it has no lock.
//
// Objects are kept by value as std::any; a shared object (a sprite) is stored
// as its std::shared_ptr, so GetObject of that pointer type gives it back, or
// an empty pointer when the key is absent or holds another type.
class CacheManager : public Singleton<CacheManager> {
public:
    bool HasObject(const std::string& key) const;
    // Stores the object unless the key is taken: an entry is never replaced.
    void SetObject(const std::string& key, std::any object);
    void RemoveObject(const std::string& key);

    // The object as T; T's default when the key is absent or holds something else.
    template <class T>
    T GetObject(const std::string& key) const {
        auto it = _objectDict.find(key);
        if (it == _objectDict.end()) return T{};
        if (const T* object = std::any_cast<T>(&it->second)) return *object;
        return T{};
    }

private:
    std::unordered_map<std::string, std::any> _objectDict;
};
