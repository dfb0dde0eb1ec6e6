#include "engine/audio/AudioBackend.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {

std::unique_ptr<AudioBackend>& Installed() {
    static std::unique_ptr<AudioBackend> backend = [] {
        // Sounds belong to one engine run: whatever still plays when it ends is stopped,
        // and the null backend starts the next run with a clean record.
        Engine::AddShutdownHook([] {
            if (auto* null = NullAudioBackend::Active()) null->Reset();
            else AudioBackend::Current().StopAll();
        });
        return std::unique_ptr<AudioBackend>(std::make_unique<NullAudioBackend>());
    }();
    return backend;
}

}  // namespace

AudioBackend& AudioBackend::Current() { return *Installed(); }

VoiceId AudioBackend::NewVoice() {
    static VoiceId next = 0;
    return ++next;
}

void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) {
    auto& installed = Installed();
    installed->StopAll();
    installed = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

}  // namespace engine
