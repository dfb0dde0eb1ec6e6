#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/utils/CacheManager.h"
#include "app/utils/Define.h"
#include "app/utils/Utils.h"
#include "tests/app/StandinFixture.h"

namespace {

namespace fs = std::filesystem;
using standin::Route;

// A 3 x 2 PNG picture.
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x03\x00\x00\x00\x02\x08\x06\x00"
    "\x00\x00\x9d\x74\x66\x1a\x00\x00\x00\x11\x49\x44\x41\x54\x78\xda\x63\x38\x21\x27\xf7\x1f\x86\x19\x90\x39\x00"
    "\x9b\x15\x0c\x13\xce\x76\xc7\x67\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    74);

class SpriteCacheTest : public apptest::StandinFixture {
protected:
    void SetUp() override {
        StandinFixture::SetUp();
        server.On("/files/pics/star.png", Route::Text(200, kPng, "image/png"));
        utils = Utils::Instance();
        cache = CacheManager::Instance();
        h.Step();
    }

    // Preloads and waits for the callback; the sprite it got.
    engine::SpriteRef Preload(const std::string& key, const std::string& url) {
        int calls = 0;
        engine::SpriteRef got;
        utils->PreloadImage(key, url, [&](engine::SpriteRef sprite) {
            got = std::move(sprite);
            ++calls;
        });
        EXPECT_TRUE(PumpUntil([&] { return calls > 0; })) << key;
        // The extra frame after the wait gives a second callback the chance to show up, so the
        // count of 1 below means that it came once.
        h.Step();
        EXPECT_EQ(calls, 1);
        return got;
    }

    Utils* utils = nullptr;
    CacheManager* cache = nullptr;
};

TEST_F(SpriteCacheTest, LoadedOnceCachedAndHandedOverInsideTheCallThen) {
    engine::SpriteRef star = Preload("star", "pics/star.png");
    ASSERT_TRUE(star);
    EXPECT_EQ(star->size, (engine::Vector2{3, 2}));
    EXPECT_EQ(cache->GetObject<engine::SpriteRef>("star"), star);

    engine::SpriteRef again;
    // No waiting here: the cached sprite must arrive before PreloadImage returns.
    utils->PreloadImage("star", "pics/star.png", [&](engine::SpriteRef sprite) { again = sprite; });
    EXPECT_EQ(again, star) << "a cached sprite comes back inside the call";
    EXPECT_EQ(server.RequestsTo("/files/pics/star.png").size(), 1u);
    // The queue takes a key for each preload, repeated ones too.
    EXPECT_EQ(utils->preloadKeyQ, (std::deque<std::string>{"star", "star"}));
}

TEST_F(SpriteCacheTest, ClearingForgetsTheSpritesSoTheNextLoadComesFromTheDownloadedCopy) {
    ASSERT_TRUE(Preload("star", "pics/star.png"));
    utils->ClearPreloadImage();
    EXPECT_FALSE(cache->HasObject("star"));
    EXPECT_TRUE(utils->preloadKeyQ.empty());

    // The copy goes by the file name of the address, without its folder. The temporary stream
    // closes at the end of the statement, so the file is complete before the preload reads it.
    std::ofstream(fs::path(Define::DOWNLOAD_PATH()) / "star.png", std::ios::binary) << kPng;
    engine::SpriteRef local = Preload("star", "pics/star.png");
    ASSERT_TRUE(local);
    EXPECT_TRUE(local->texture.starts_with("file:")) << local->texture;
    EXPECT_EQ(server.RequestsTo("/files/pics/star.png").size(), 1u) << "the copy is used, not the server";
}

// Both kinds of failure, a 404 and a 200 whose body is no picture, take three requests and end in
// one warning. The log is cleared per name so that this count starts from zero.
TEST_F(SpriteCacheTest, FailuresAreTriedThreeTimesLoggedAndNotCached) {
    server.On("/files/pics/gone.png", Route::Text(404, "not here", "text/plain"));
    server.On("/files/pics/text.png", Route::Text(200, "not a picture", "image/png"));
    for (std::string name : {"gone", "text"}) {
        SCOPED_TRACE(name);
        h.ClearLogged();
        EXPECT_FALSE(Preload(name, "pics/" + name + ".png"));
        EXPECT_EQ(server.RequestsTo("/files/pics/" + name + ".png").size(), 3u);
        EXPECT_FALSE(cache->HasObject(name));
        EXPECT_EQ(h.CountLogged(engine::LogType::Warning, "url:" + server.BaseUrl() + "files/pics/" + name +
                                                              ".png, times:3"),
                  1);
    }
    EXPECT_EQ(utils->preloadKeyQ, (std::deque<std::string>{"gone", "text"})) << "remembered also when it failed";
}

// With 40 of its 74 bytes the copy cannot be decoded: the first preload gives no sprite, deletes
// the file and does not turn to the server. The second finds no copy and downloads, which is why
// one request is counted in all.
TEST_F(SpriteCacheTest, ACutShortDownloadedCopyIsAWarningAndFetchedAgainNextTime) {
    const fs::path copy = fs::path(Define::DOWNLOAD_PATH()) / "star.png";
    std::ofstream(copy, std::ios::binary) << kPng.substr(0, 40);
    EXPECT_FALSE(Preload("star", "pics/star.png"));
    EXPECT_EQ(h.CountLogged(engine::LogType::Error), 0) << "an error would end a running mini-game";
    EXPECT_EQ(h.CountLogged(engine::LogType::Warning, "cannot be decoded"), 1);
    EXPECT_FALSE(fs::exists(copy));

    EXPECT_TRUE(Preload("star", "pics/star.png"));
    EXPECT_EQ(server.RequestsTo("/files/pics/star.png").size(), 1u);
}

TEST_F(SpriteCacheTest, EmptyAddressGivesNoneAtOnce) {
    bool called = false;
    utils->PreloadImage("nothing", "", [&](engine::SpriteRef sprite) {
        called = true;
        EXPECT_FALSE(sprite);
    });
    EXPECT_TRUE(called);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(SpriteCacheTest, AddImageCacheReplacesAndADownloadOfACachedAddressFetchesNothing) {
    auto first = std::make_shared<engine::Sprite>();
    auto second = std::make_shared<engine::Sprite>();
    utils->AddImageCache("pics/star.png", first, false);
    cache->SetObject("pics/star.png", engine::SpriteRef(second));
    EXPECT_EQ(cache->GetObject<engine::SpriteRef>("pics/star.png"), first) << "SetObject keeps the first";
    utils->AddImageCache("pics/star.png", second, true);
    EXPECT_EQ(cache->GetObject<engine::SpriteRef>("pics/star.png"), second) << "AddImageCache replaces";
    // One entry after two AddImageCache calls that differ in their last argument: not every call
    // is queued.
    EXPECT_EQ(utils->preloadKeyQ, std::deque<std::string>{"pics/star.png"});

    std::vector<std::string> errors;
    utils->DownloadAndSaveImage("pics/star.png", "", [&](const std::string& error) { errors.push_back(error); });
    h.Step();
    EXPECT_EQ(errors, std::vector<std::string>{""});
    // The address is also the cache key here, so the cached sprite lets the download finish
    // without a request.
    EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
