#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/game/Game.h"
#include "app/game/GameBase.h"
#include "app/scenes/UiBuild.h"
#include "app/utils/SingleWord.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace apptest {

// A word as the content would give it: its symbol keys by slot and its tone mark.
inline SingleWord Word(const std::string& zhuyin, const std::string& initial, const std::string& medial,
                       const std::string& final, const std::string& tone = "") {
    SingleWord word;
    word.key = zhuyin + tone;
    word.word = word.key;
    word.symbols = {initial, medial, final};
    for (const std::string& slot : word.symbols) word.size += slot.empty() ? 0 : 1;
    word.symbol = zhuyin + tone;
    word.tone = tone;
    word.toneName = SingleWord::ToneNameOf(tone);
    return word;
}

// One question of the test mini-game: the word heard and the cards shown.
struct TestQuestion {
    SingleWord target;
    std::vector<SingleWord> cards;
};

// A listening-choice mini-game for the host's tests, registered only by
// them: each question shows its cards as buttons "Card_0" … under the root
// "Game_TST"; a tap on the target's card is right and settles the question,
// any other is wrong and the question waits for another tap. It makes its
// calls to the host in the protocol's order, through GameBase's forwarders.
class Game_TST : public GameBase {
public:
    static constexpr int kCards = 5;
    static inline std::vector<TestQuestion> script;
    // What the host called back, over all instances since the last Reset.
    static inline int timeouts = 0;
    static inline int replays = 0;
    static inline int stops = 0;
    static inline int finishes = 0;

    static void Reset() {
        script.clear();
        timeouts = replays = stops = finishes = 0;
    }

    // Game time at the start of each question and at each tap.
    std::vector<double> questionTimes;
    std::vector<double> tapTimes;
    int current = 0;

    void Start() override {
        SetMainColor({0.9f, 0.6f, 0.2f, 1});
        SetQuestionTotal(static_cast<int>(script.size()));
        if (!script.empty()) CreateQuestion();
    }

    void CreateQuestion() override {
        GameBase::CreateQuestion();
        questionTimes.push_back(engine::Time::timeAsDouble());
        const TestQuestion& q = script[current];
        question = q.target.symbol;
        reaction.clear();
        difficult = static_cast<int>(q.cards.size());
        StartCountDown();
        ClearAnswerSymbol();
        AddAnswerSymbol(q.target);
        for (int i = 0; i < kCards; ++i) {
            engine::GameObject* card = gameObject()->FindChild("Card_" + std::to_string(i));
            bool shown = i < static_cast<int>(q.cards.size());
            card->SetActive(shown);
            if (shown) card->FindChild("Text")->GetComponent<engine::Text>()->text = q.cards[i].symbol;
        }
    }

    void Answer(int index) {
        tapTimes.push_back(engine::Time::timeAsDouble());
        const TestQuestion& q = script[current];
        const SingleWord& card = q.cards[index];
        StopCountDown();
        AddConfuse(q.target, card);
        if (reaction.empty()) reaction = card.symbol;
        if (card.symbol != q.target.symbol) {
            Wrong(true);
            return;
        }
        Right(true);
        SaveQuestion();
        if (++current < static_cast<int>(script.size()))
            CreateQuestion();
        else
            GameOver();
    }

    void Timeout() override { ++timeouts; }
    void Replay(engine::Button*) override { ++replays; }
    void Stop() override {
        ++stops;
        GameBase::Stop();
    }
    void GameOver() override {
        ++finishes;
        HostGameOver();
    }

    // The scene "Game_" + code: its canvas under the host's, the card buttons, and an input
    // event system of its own when it opens without one.
    static void Build(engine::Scene&) {
        engine::GameObject* root = UiBuild::Canvas("Game_TST", 0);
        for (int i = 0; i < kCards; ++i) {
            engine::Button* card = UiBuild::CaptionButton("Card_" + std::to_string(i), root->transform(), {200, 200},
                                                          {-500.0f + 250 * i, -100}, {0.9f, 0.9f, 1, 1}, "", 48,
                                                          {0, 0, 0, 1});
            card->onClick.AddPersistentListener([root, i] {
                if (auto* game = root->GetComponent<Game_TST>()) game->Answer(i);
            });
        }
        if (!engine::EventSystem::current())
            engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        root->AddComponent<Game_TST>();
    }
};

}  // namespace apptest
