// A seeded monkey: thousands of random taps, drags, typed texts, back-key
// presses and waits, from the home screen, the stage map and each mini-game,
// offline on the built-in content. Nothing may crash (the sanitizers watch),
// log an error, or lose a stored learner. A failure names its seed and the
// last actions; ZG_MONKEY_SEED replays a seed, ZG_MONKEY_ACTIONS sets the
// actions of each start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "BuiltInPlaySupport.h"
#include "app/client/UserInfo.h"
#include "app/game/minigames/MiniGameScenes.h"
#include "app/scenes/AppScenes.h"
#include "app/screens/main/MainPanel.h"
#include "app/utils/Define.h"
#include "app/utils/JsonValue.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/FindObjects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/platform/Network.h"
#include "engine/store/SettingsStore.h"
#include "engine/testing/Harness.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Selectable.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::LogType;

// Texts a child (or a cat on the keyboard) might type.
const std::vector<std::string> kTyped = {"1234", "0000", "小明", "", "ㄅㄆㄇ", "a'b\"c;--", "😀😀",
                                         std::string(300, '9'), "\t\n", "-1"};

// Where a run starts: the scene to load after the store and content are set.
struct Start {
    // Ends up in the test's name and is hashed into its seed, so it has to be valid in a test
    // name, and renaming a start changes its run.
    std::string name;
    std::function<std::string()> prepare;
    std::string miniGame = {};  // the code of a mini-game start, which needs its scene built
    std::string onTop = {};     // a screen opened over the first scene, as its button would
};

// Test names and messages show a start by its name.
void PrintTo(const Start& start, std::ostream* out) { *out << start.name; }

// Called while the tests are being registered, before any harness exists. That is why each start
// only carries a function for its preparation, which the test body calls later.
std::vector<Start> Starts() {
    std::vector<Start> starts = {
        {"FreshHome", [] { return Define::SCENE_MAIN; }},
        {"HomeWithLearners", apptest::OfflineLearners},
        {"StageMap", apptest::StageOfBuiltInMap},
    };
    // These screens open over the stage map, as they need something beneath them; the scene's name
    // also serves as the test's name.
    for (const std::string& screen : {Define::SCENE_SHOP, Define::SCENE_AVATAR, Define::SCENE_MEDAL, Define::SCENE_CARD,
                                      Define::SCENE_FINISH, Define::SCENE_USER_MANAGER, Define::SCENE_LEARNINFO,
                                      Define::SCENE_HELP, Define::SCENE_USER_NEW})
        starts.push_back({screen, apptest::StageOfBuiltInMap, "", screen});
    // The code is captured by copy, because the loop's variable is long gone when the test calls
    // the function.
    for (const std::string& code : apptest::MiniGameCodes())
        starts.push_back({code, [code] { return apptest::BuiltInMiniGame(code); }, code});
    return starts;
}

// The same seed for a start on every machine and build.
unsigned SeedOf(const std::string& name) {
    // An FNV-1a hash, whose unsigned product simply wraps. std::hash may differ between standard
    // libraries and would break the promise above.
    unsigned seed = 2166136261u;
    for (unsigned char c : name) seed = (seed ^ c) * 16777619u;
    return seed;
}

unsigned EnvNumber(const char* name, unsigned fallback) {
    const char* text = std::getenv(name);
    // Unset and empty both give the fallback. Text without a number reads as 0, which as a count
    // of actions means that no action is run.
    return text && *text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : fallback;
}

// Every object that takes pointer input and is on screen, once each.
std::vector<GameObject*> Targets() {
    std::set<GameObject*> seen;
    std::vector<GameObject*> targets;
    // Targets keep the order of this search. Taking them from the set instead would order them by
    // address, and the same seed could then pick other objects.
    for (engine::Component* component : engine::FindObjectsOfType<engine::Component>()) {
        auto* selectable = dynamic_cast<engine::Selectable*>(component);
        // A Selectable counts only while it is interactable; other components count by the pointer
        // handlers they implement.
        const bool takesInput = selectable ? selectable->IsInteractable()
                                           : dynamic_cast<engine::IPointerClickHandler*>(component) ||
                                                 dynamic_cast<engine::IPointerDownHandler*>(component) ||
                                                 dynamic_cast<engine::IBeginDragHandler*>(component);
        GameObject* object = component->gameObject();
        // The insert comes last, so a component that takes no input does not use up its object's
        // place: a later component on the same object can still add it.
        if (!takesInput || !object || !object->activeInHierarchy() || !seen.insert(object).second) continue;
        engine::Vector2 centre = engine::RectUtility::ScreenCenter(object->transform());
        // Taps and drags aim at the centre, so an object whose centre lies off the screen cannot
        // be hit.
        if (centre.x < 0 || centre.y < 0 || centre.x > engine::Screen::width || centre.y > engine::Screen::height)
            continue;
        targets.push_back(object);
    }
    return targets;
}

// Every choice comes from one generator, so the seed and the order of the draws fix the whole run.
// A draw added or moved changes all later actions of a known seed.
class Monkey {
public:
    Monkey(engine::testing::Harness& h, unsigned seed) : h_(h), random_(seed) {}

    // One random action and a random number of frames after it.
    void Act() {
        // Looked up afresh for each action, since the last one may have destroyed objects. The
        // pointers must not be used once a frame has been stepped.
        std::vector<GameObject*> targets = Targets();
        // Out of 100 rolls, 58 tap a target, 14 drag, 8 tap anywhere, 7 press back, 7 type and 6
        // wait. With no target on screen, the tap and drag rolls fall through to the tap at
        // random.
        const unsigned roll = Roll(100);
        if (roll < 58 && !targets.empty()) {
            Tap(Pick(targets));
        } else if (roll < 72 && !targets.empty()) {
            GameObject* from = Pick(targets);
            // Odd rolls drop on a target, which may be the dragged one itself, and even rolls on
            // any point.
            engine::Vector2 to = roll % 2 && targets.size() > 1 ? Centre(Pick(targets)) : RandomPoint();
            // Noted before the drag, so the trail includes an action that fails, and the name is
            // read while the object surely exists.
            Note("drag " + from->name());
            Drag(Centre(from), to);
        } else if (roll < 80) {
            Note("tap at random");
            h_.TapAt(RandomPoint());
        } else if (roll < 87) {
            Note("back key");
            h_.PressKey(engine::KeyCode::Escape);
        } else if (roll < 94) {
            TypeIntoAField();
        } else {
            // From 0.5 to 6.4 seconds, as the roll gives 0 to 59 tenths.
            const double seconds = 0.5 + Roll(60) / 10.0;
            Note("wait " + std::to_string(seconds) + " s");
            h_.Advance(seconds);
        }
        // Between 0 and 11 frames; with 0 the next action lands while the last one's effects may
        // still be under way.
        for (unsigned frames = Roll(12); frames > 0; --frames) h_.Step();
    }

    std::string Trail() const {
        std::ostringstream out;
        for (const std::string& step : trail_) out << "\n  " << step;
        return out.str();
    }

private:
    // The standard fixes the output of mt19937 but not that of its distributions, so a plain
    // remainder keeps runs equal everywhere. The bound must not be 0, hence the checks for empty
    // lists before Pick().
    unsigned Roll(unsigned below) { return static_cast<unsigned>(random_() % below); }
    GameObject* Pick(const std::vector<GameObject*>& from) { return from[Roll(static_cast<unsigned>(from.size()))]; }
    engine::Vector2 RandomPoint() {
        return {static_cast<float>(Roll(static_cast<unsigned>(engine::Screen::width))),
                static_cast<float>(Roll(static_cast<unsigned>(engine::Screen::height)))};
    }
    static engine::Vector2 Centre(GameObject* object) {
        return engine::RectUtility::ScreenCenter(object->transform());
    }
    void Tap(GameObject* target) {
        Note("tap " + target->name());
        h_.TapAt(Centre(target));
    }
    void Drag(engine::Vector2 from, engine::Vector2 to) {
        engine::Input::PostPointerDown(from);
        h_.Step();
        const int moves = 1 + static_cast<int>(Roll(8));
        // The steps are even and the last one lands on the goal: 4 moves from 0 to 100 go to 25,
        // 50, 75 and 100. Each gets its own frame, so the UI sees a movement and not a jump.
        for (int i = 1; i <= moves; ++i) {
            engine::Input::PostPointerMove(from + (to - from) * (static_cast<float>(i) / moves));
            h_.Step();
        }
        engine::Input::PostPointerUp(to);
        h_.Step();
    }
    void TypeIntoAField() {
        std::vector<GameObject*> fields;
        for (engine::InputField* field : engine::FindObjectsOfType<engine::InputField>())
            if (field->IsInteractable()) fields.push_back(field->gameObject());
        const std::string& text = kTyped[Roll(static_cast<unsigned>(kTyped.size()))];
        // Without a usable field the text is sent all the same, as keys can be hit at any time.
        if (!fields.empty()) Tap(Pick(fields));
        // Bytes, not characters: the two characters of 小明 count as 6.
        Note("type " + std::to_string(text.size()) + " bytes");
        engine::Input::PostTextInput(text);
        h_.Step();
        if (Roll(3) == 0) h_.PressKey(Roll(2) ? engine::KeyCode::Backspace : engine::KeyCode::Return);
    }
    void Note(std::string step) {
        trail_.push_back(std::move(step));
        if (trail_.size() > 25) trail_.pop_front();
    }

    engine::testing::Harness& h_;
    std::mt19937 random_;
    std::deque<std::string> trail_;
};

class RobustnessRunTest : public ::testing::TestWithParam<Start> {
protected:
    // These settings are global and outlive the harness. They are put back here, not at the end of
    // the test, because a skip or a failed assertion leaves the body early.
    void TearDown() override {
        engine::Network::SetProbe(nullptr);
        engine::HttpClient::SetCurrent(nullptr);
        MainPanel::isFirstInit = true;
    }
};

// The run is a chain of lives. When the app asks to quit, its life ends, and the next one starts
// at the home screen on the settings it left, until the actions are used up.
TEST_P(RobustnessRunTest, RandomInputNeitherFailsNorLosesALearner) {
    const Start& start = GetParam();
    const unsigned seed = EnvNumber("ZG_MONKEY_SEED", SeedOf(start.name));
    const int actions = static_cast<int>(EnvNumber("ZG_MONKEY_ACTIONS", 600));
    const std::string replay = "replay with ZG_MONKEY_SEED=" + std::to_string(seed) + " --gtest_filter=*/" + start.name;
    // The settings store a quit leaves, which the next start opens, as a restart would.
    const fs::path carried = fs::temp_directory_path() / ("zg-monkey-" + std::to_string(getpid()) + ".db");

    int learnersAtStart = -1;
    // Counts over all lives, so a quit does not bring a fresh allowance of actions.
    int done = 0;
    for (int life = 0; done < actions; ++life) {
        engine::testing::Harness h(seed + life);
        if (life > 0) {
            // The open store is let go before its file is replaced. SQLite's companion files go
            // too, since a leftover write-ahead log belongs to the old database and not to the
            // copied one.
            engine::SettingsStore::SetCurrent(nullptr);
            for (const char* companion : {"-wal", "-shm"}) fs::remove(h.store().settingsFile().string() + companion);
            fs::copy_file(carried, h.store().settingsFile(), fs::copy_options::overwrite_existing);
            h.store().ReopenSettings();
        }
        engine::NullAudioBackend::Active()->Reset();
        AppScenes::RegisterAll();
        auto http = std::make_shared<engine::FakeHttpClient>();
        http->SetDefault(engine::FakeHttpClient::Reply::Ok("{}"));
        engine::HttpClient::SetCurrent(http);
        engine::Network::SetProbe([] { return engine::NetworkReachability::NotReachable; });
        // A static flag keeps its value from the life before, whereas a real restart would begin
        // with true.
        MainPanel::isFirstInit = true;
        if (!start.miniGame.empty() && !engine::SceneManager::Exists(MiniGameScenes::SceneOf(start.miniGame)))
            GTEST_SKIP() << start.miniGame << " has no scene yet";
        if (!start.onTop.empty() && !engine::SceneManager::Exists(start.onTop))
            GTEST_SKIP() << start.onTop << " has no scene yet";

        const std::string scene = life == 0 ? start.prepare() : Define::SCENE_MAIN;
        ASSERT_FALSE(scene.empty());
        // Read after the preparation has stored its learners; at 0 the checks for lost learners
        // are skipped.
        if (life == 0) learnersAtStart = UserInfo::Instance()->users.Count();
        h.LoadScene(scene);
        if (life == 0 && !start.onTop.empty()) h.LoadScene(start.onTop, engine::LoadSceneMode::Additive);

        Monkey monkey(h, seed + life);
        bool managerSeen = false;
        for (; done < actions && !h.engine().quitRequested(); ++done) {
            monkey.Act();
            managerSeen = managerSeen || engine::SceneManager::IsLoaded(Define::SCENE_USER_MANAGER);
            // Stopping at once makes the failing action the last in the trail. The count is not
            // raised for it, so the message gives the actions before it.
            if (h.CountLogged(LogType::Error) + h.CountLogged(LogType::Exception) > 0) break;
        }
        bool failed = false;
        for (const auto& message : h.logged()) {
            if (message.type != LogType::Error && message.type != LogType::Exception) continue;
            ADD_FAILURE() << "start " << life + 1 << ", after " << done << " actions: " << message.text << "\n"
                          << replay << "\nlast actions:" << monkey.Trail();
            failed = true;
        }
        if (failed) break;

        // The stored learners are whole, and none was lost unless the learner manager was open.
        JsonValue stored = JsonValue::Parse(engine::SettingsStore::Current()->GetString("users"));
        if (learnersAtStart > 0) {
            ASSERT_TRUE(stored.IsArray()) << replay;
            // More learners are fine, since the monkey may create some.
            if (!managerSeen) { ASSERT_GE(stored.Count(), learnersAtStart) << replay << monkey.Trail(); }
        }
        for (const JsonValue& learner : stored.Items()) ASSERT_TRUE(learner.Get("name").IsString()) << replay;
        // The manager can remove learners, so what is left becomes the new baseline: if 3 shrink
        // to 2 there, the next life must keep 2.
        if (managerSeen) learnersAtStart = stored.Count();

        // Saved first, so that the copied file holds this life's last changes.
        engine::SettingsStore::Current()->Save();
        fs::copy_file(h.store().settingsFile(), carried, fs::copy_options::overwrite_existing);
    }
    fs::remove(carried);
}

// The name after the slash is what the replay filter matches.
INSTANTIATE_TEST_SUITE_P(EveryStart, RobustnessRunTest, ::testing::ValuesIn(Starts()),
                         [](const ::testing::TestParamInfo<Start>& info) { return info.param.name; });

}  // namespace
