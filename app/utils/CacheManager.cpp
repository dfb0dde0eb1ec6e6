/*
 * Tests, adds and erases cache entries by key in a single hash map.
 */
#include "app/utils/CacheManager.h"

bool CacheManager::HasObject(const std::string& key) const { return _objectDict.contains(key); }

// When the key is taken, the object passed in is simply discarded.
void CacheManager::SetObject(const std::string& key, std::any object) { _objectDict.try_emplace(key, std::move(object)); }

void CacheManager::RemoveObject(const std::string& key) { _objectDict.erase(key); }
