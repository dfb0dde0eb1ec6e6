#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/utils/JsonValue.h"

class AudioManager;
struct SingleWord;

// The start-up chain of a mini-game: readies the sounds of its question entry
// one after another, then runs its start action. Built once when the scene
// starts, after the word list is made:
//   - a word step per word of the list, in order (repeats repeat the step):
//     the downloaded sound under the word's pinyin, else the packed clip
//     folder + pinyin under the key pinyin;
//   - an intro step when the entry has "intro": the downloaded sound of that
//     name, else the packed clip "Sounds/Game/Intro/" + intro under its path;
//   - the start step: the start action.
// Each step starts the next from its report, so the chain waits while a
// download loads and runs straight through (inside Run) when every report
// comes at once. No step stops the chain: a sound found nowhere is skipped.
// Cancel (or the chain's end of life) drops what is still queued, and a
// report that comes later starts nothing.
class PreloadChain {
public:
    static inline const std::string kWordFolder = "Sounds/Game/Word/";
    static inline const std::string kWordFormingFolder = "Sounds/Game/WordForming/";
    static inline const std::string kIntroFolder = "Sounds/Game/Intro/";

    // The intro to play: the entry's "intro", or the packed clip's path
    // after its download was not found; empty without "intro".
    std::string intro;

    // Queues the steps and runs the first. `start` is the start action.
    void Run(AudioManager* audioManager, const std::vector<SingleWord>& words, const JsonValue& entry,
             const std::string& folder, std::function<void()> start);
    void Cancel();
    // Plays the intro and calls `begin` when it has played to its end (at
    // once without an intro, or when no clip of that name exists). A replay
    // runs the start action again through this, never the preloads.
    void PlayIntro(AudioManager* audioManager, std::function<void()> begin) const;

private:
    struct Queue {
        std::deque<std::function<void()>> actionQ;
        bool inStep = false;
        bool reported = false;
    };
    // Runs steps while they report at once; a step that reports later resumes it.
    static void Next(const std::shared_ptr<Queue>& queue);
    // What a step calls when done.
    static std::function<void()> Reporter(const std::shared_ptr<Queue>& queue);

    std::shared_ptr<Queue> queue_;
};
