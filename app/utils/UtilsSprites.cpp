/*
 * Loads pictures as sprites from the nearest source: the cache first, then the downloaded file,
 * then the network. SpriteLoader does the search and puts what it finds into the cache under the
 * caller's key. PreloadImage and AddImageCache also note keys in preloadKeyQ, which
 * ClearPreloadImage later uses to drop those entries together.
 */
#include <filesystem>
#include <system_error>

#include "app/utils/CacheManager.h"
#include "app/utils/Define.h"
#include "app/utils/DownloadAddress.h"
#include "app/utils/Utils.h"
#include "engine/core/Log.h"
#include "engine/net/HttpChecks.h"
#include "engine/net/HttpClient.h"
#include "engine/sdl/ImageSprites.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSpriteTries = 3;

// The downloaded copy of the address's picture, when there is one.
std::optional<fs::path> LocalCopy(const std::string& url) {
    std::optional<std::string> fileName = DownloadAddress::FileName(url);
    if (!fileName) return std::nullopt;
    std::optional<fs::path> path = DownloadAddress::PathIn(Define::DOWNLOAD_PATH(), *fileName);
    std::error_code error;
    if (!path || !fs::is_regular_file(*path, error)) return std::nullopt;
    return path;
}

}  // namespace

// The key is noted even when loading failed and the sprite is null; ClearPreloadImage skips keys
// that have no cached sprite.
void Utils::PreloadImage(const std::string& key, const std::string& url, SpriteReport callback) {
    StartRoutine(SpriteLoader(key, url, [this, key, callback = std::move(callback)](engine::SpriteRef sprite) {
        preloadKeyQ.push_back(key);
        if (callback) callback(std::move(sprite));
    }));
}

// The done callback gets a null sprite on failure, and an empty address without a cached sprite
// ends that way without a search.
engine::Routine Utils::SpriteLoader(std::string key, std::string url, SpriteReport done) {
    engine::SpriteRef sprite = cacheManager ? cacheManager->GetObject<engine::SpriteRef>(key) : nullptr;
    if (!sprite && !url.empty()) {
        if (std::optional<fs::path> local = LocalCopy(url)) {
            sprite = engine::ImageSprites::FromFile(*local, key);
            // A broken file is removed but not fetched again in this call, so this caller gets
            // null. A later call finds no local copy and goes to the network.
            if (!sprite) ForgetBrokenDownload(*local, "picture");
        } else {
            std::string address = DownloadAddress::Resolve(url);
            std::string error;
            int tries = 0;
            // With three tries allowed, a failed request and a reply that cannot be decoded each
            // use up one. Only the last error is logged.
            while (!sprite && tries < kSpriteTries) {
                ++tries;
                // Shared with the client's callback, so a reply that outlives this routine has
                // somewhere valid to go.
                auto reply = std::make_shared<std::optional<engine::HttpResponse>>();
                engine::HttpClient::Current()->GetBytes(address, Define::DOWNLOAD_TIMEOUT,
                                                         [reply](const engine::HttpResponse& r) { *reply = r; });
                // A named awaiter: GCC 12 destroys a temporary one holding a lambda twice.
                engine::Until arrived{[reply] { return reply->has_value(); }};
                co_await arrived;
                const engine::HttpResponse& response = **reply;
                if (!response.Succeeded()) {
                    error = response.error.empty() ? engine::HttpStatusError(response.status) : response.error;
                    continue;
                }
                sprite = engine::ImageSprites::FromBytes({response.body.begin(), response.body.end()}, key);
                if (!sprite) error = "the reply is not a picture";
            }
            if (!sprite) {
                engine::Log::Warning("Utils: " + error);
                engine::Log::Warning("url:" + address + ", times:" + std::to_string(tries));
            }
        }
        // A sprite loaded without a key is handed over but not cached, as nothing could tell it
        // from others.
        if (sprite && !key.empty() && cacheManager) cacheManager->SetObject(key, sprite);
    }
    if (done) done(sprite);
}

void Utils::AddImageCache(const std::string& key, engine::SpriteRef sprite, bool remember) {
    if (!cacheManager) return;
    // The old entry goes first, so the key ends up with the new sprite.
    cacheManager->RemoveObject(key);
    cacheManager->SetObject(key, std::move(sprite));
    if (remember) preloadKeyQ.push_back(key);
}

void Utils::ClearPreloadImage() {
    // A key may be noted twice; the second pass finds its entry gone and does nothing.
    for (const std::string& key : preloadKeyQ)
        if (cacheManager && cacheManager->GetObject<engine::SpriteRef>(key)) cacheManager->RemoveObject(key);
    preloadKeyQ.clear();
    // The pictures themselves go with their last sprite, and their textures
    // once the renderer has not drawn them for a while.
}
