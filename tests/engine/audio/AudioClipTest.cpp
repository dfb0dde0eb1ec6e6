/*
 * Checks that a clip loads from a resource path, a file or bytes in memory, and that a sound which
 * cannot be loaded gives a null pointer and no error in the log. SetUp builds an assets folder
 * inside the harness's store and points Resources at it, so Load takes paths relative to that
 * folder and without an extension, while LoadFile gets full paths. Each test has its own harness,
 * so the log counts start afresh.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include "engine/store/Resources.h"
#include "engine/testing/Harness.h"
#include "tests/engine/audio/SoundBytes.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::Harness;

// An assets folder holding the fixture sounds under Sounds/.
class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = h_.store().folder() / "assets";
        fs::create_directories(root_ / "Sounds" / "Game");
        Copy("beep.wav", "Sounds/click.wav");
        Copy("tone.ogg", "Sounds/click.ogg");  // the WAV is tried first
        Copy("tone.ogg", "Sounds/Game/correct.ogg");
        Copy("tone.mp3", "Sounds/Game/win.mp3");
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before a test reads it.
        std::ofstream(root_ / "Sounds" / "broken.wav") << "RIFF....WAVEjunk";
        Resources::SetRoot(root_);
    }
    // The root is static state that would outlive this fixture, so it is cleared to keep the next
    // test from looking in this test's folder.
    void TearDown() override { Resources::SetRoot({}); }

    void Copy(const char* fixture, const char* to) {
        fs::copy_file(fs::path(ZG_FIXTURE_DIR) / "audio" / fixture, root_ / to);
    }

    Harness h_;
    fs::path root_;
};

TEST_F(AudioClipTest, ResourcesLoadByPathWithTheirLengths) {
    const std::tuple<const char*, const char*, AudioFormat, double> cases[] = {
        {"Sounds/click", "click", AudioFormat::Wav, 0.25},
        {"Sounds/Game/correct", "correct", AudioFormat::Ogg, 0.6},
        {"Sounds/Game/win", "win", AudioFormat::Mp3, 0.5},
    };
    for (const auto& [path, name, format, seconds] : cases) {
        SCOPED_TRACE(path);
        auto clip = AudioClip::Load(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->format(), format);
        EXPECT_DOUBLE_EQ(clip->length(), seconds);
        // The cast keeps the division in floating point: 2000 samples at 8000 Hz give 0.25, not 0.
        EXPECT_DOUBLE_EQ(clip->length(), static_cast<double>(clip->samples()) / clip->frequency());
    }
}

TEST_F(AudioClipTest, FilesAndBytesLoadLikeResources) {
    auto file = AudioClip::LoadFile(root_ / "Sounds/Game/win.mp3");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->name(), "win");
    EXPECT_DOUBLE_EQ(file->length(), 0.5);

    auto bytes = AudioClip::FromBytes(test::ReadFixture("tone.ogg"), "word");
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes->name(), "word");
    EXPECT_DOUBLE_EQ(bytes->length(), 0.6);
    EXPECT_NE(bytes->id(), file->id());
}

TEST_F(AudioClipTest, MissingOrBrokenSoundsAreNothingWithALoggedReason) {
    EXPECT_EQ(AudioClip::Load("Sounds/none"), nullptr);
    // One warning covers the whole lookup, however many extensions were tried.
    EXPECT_EQ(h_.CountLogged(LogType::Warning, "Sounds/none"), 1);

    EXPECT_EQ(AudioClip::LoadFile(root_ / "Sounds/nothing.ogg"), nullptr);
    EXPECT_EQ(h_.CountLogged(LogType::Warning, "nothing.ogg"), 1);

    EXPECT_EQ(AudioClip::Load("Sounds/broken"), nullptr);
    EXPECT_EQ(AudioClip::LoadFile(root_ / "Sounds"), nullptr);  // a folder is no sound file
    EXPECT_EQ(AudioClip::FromBytes({}, "empty"), nullptr);
    EXPECT_EQ(h_.CountLogged(LogType::Warning, "'broken' is not a playable sound"), 1);
    EXPECT_EQ(h_.CountLogged(LogType::Warning, "'empty' is not a playable sound"), 1);
    EXPECT_EQ(h_.CountLogged(LogType::Error), 0) << "a sound that does not decode is bad data, not a fault";
}

}  // namespace
}  // namespace engine
