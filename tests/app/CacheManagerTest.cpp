/*
 * Checks that the object cache keeps the first value stored under a key and gives a default value
 * when a key or type does not match.
 */
#include "app/utils/CacheManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/testing/Harness.h"

namespace {

TEST(CacheManagerTest, ATakenKeyKeepsItsFirstObject) {
    engine::testing::Harness h;
    CacheManager* cache = CacheManager::Instance();
    auto first = std::make_shared<std::string>("first");
    cache->SetObject("k", first);
    cache->SetObject("k", std::make_shared<std::string>("second"));
    // Compares the pointers, so an equal string in another object would fail.
    EXPECT_EQ(cache->GetObject<std::shared_ptr<std::string>>("k"), first);
    cache->RemoveObject("k");
    EXPECT_FALSE(cache->HasObject("k"));
    cache->RemoveObject("k");  // absent: nothing
}

TEST(CacheManagerTest, AbsentKeyOrAnotherTypeGivesTheDefault) {
    engine::testing::Harness h;
    CacheManager* cache = CacheManager::Instance();
    cache->SetObject("n", 7);
    cache->SetObject("none", std::shared_ptr<std::string>());
    EXPECT_EQ(cache->GetObject<int>("n"), 7);
    EXPECT_EQ(cache->GetObject<int>("missing"), 0);
    // The key holds an int; asking for another type gives that type's empty value.
    EXPECT_EQ(cache->GetObject<std::string>("n"), "");
    EXPECT_EQ(cache->GetObject<std::shared_ptr<std::string>>("n"), nullptr);
    // A stored null pointer still counts as present, so HasObject tells it apart from a missing
    // key where GetObject cannot.
    EXPECT_TRUE(cache->HasObject("none"));
    EXPECT_EQ(cache->GetObject<std::shared_ptr<std::string>>("none"), nullptr);
}

}  // namespace
