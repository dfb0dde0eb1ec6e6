/*
 * Builds sound clips from a resource, a file or bytes in memory. Load and LoadFile gather the
 * bytes and a name, then hand both to FromBytes, which probes the headers, makes the clip and has
 * the current backend prepare it. A failure at any of these steps gives a null pointer.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <fstream>
#include <system_error>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/store/Resources.h"

namespace engine {

namespace {

// Atomic, so clips constructed on different threads still get different ids.
std::atomic<std::uint64_t> nextClipId{1};

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::uint8_t> data, AudioInfo info)
    : name_(std::move(name)), data_(std::move(data)), info_(info), id_(nextClipId++) {}

const std::vector<std::string>& AudioClip::Extensions() {
    static const std::vector<std::string> extensions{".wav", ".ogg", ".mp3"};
    return extensions;
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::vector<std::uint8_t> bytes, std::string name) {
    std::string error;
    auto info = ProbeAudio(bytes, error);
    if (!info) {
        Log::Warning("AudioClip: '" + name + "' is not a playable sound: " + error);
        return nullptr;
    }
    // Only a warning: a sound with no samples still goes on to become a clip.
    if (info->samples == 0) Log::Warning("AudioClip: '" + name + "' holds no audio");
    auto clip = std::make_shared<AudioClip>(std::move(name), std::move(bytes), *info);
    // The device backend decodes here, so that playing later starts without a load.
    if (!AudioBackend::Current().Prepare(clip)) return nullptr;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
    auto bytes = Resources::LoadBytes(resourcePath, Extensions());
    if (!bytes) return nullptr;
    // "Sounds/click" gives the name "click"; a path without a slash is used whole.
    size_t slash = resourcePath.rfind('/');
    return FromBytes(std::move(*bytes), std::string(slash == std::string_view::npos ? resourcePath
                                                                                    : resourcePath.substr(slash + 1)));
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Warning("AudioClip: no sound file " + file.string());
        return nullptr;
    }
    auto size = std::filesystem::file_size(file, ec);
    // When the size cannot be read the buffer stays empty and ec fails the load below. A read that
    // comes up short of the size fails too, so a partly read file is not passed on.
    std::vector<std::uint8_t> bytes(ec ? 0 : size);
    std::ifstream in(file, std::ios::binary);
    if (ec || !in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        Log::Warning("AudioClip: cannot read " + file.string());
        return nullptr;
    }
    return FromBytes(std::move(bytes), file.stem().string());
}

}  // namespace engine
