/*
 * Runs a queue of loading steps strictly one after another, whether each reports at once or much
 * later. Run fills the queue and hands it to Next, which takes steps off the front until one has
 * not reported; that step's later report calls Next again. The queue is shared only through queue_
 * and weak pointers in the reports, which is what lets Cancel cut off a pending chain.
 */
#include "app/game/flow/PreloadChain.h"

#include "app/utils/AudioManager.h"
#include "app/utils/SingleWord.h"

void PreloadChain::Run(AudioManager* audioManager, const std::vector<SingleWord>& words, const JsonValue& entry,
                       const std::string& folder, std::function<void()> start) {
    Cancel();
    intro.clear();
    auto queue = std::make_shared<Queue>();
    queue_ = queue;
    // The steps live inside the queue, so a strong pointer in their report would make the queue
    // own itself and outlive Cancel.
    std::weak_ptr<Queue> weak = queue;
    auto report = [weak] {
        if (auto live = weak.lock()) Reporter(live)();
    };

    for (const SingleWord& word : words)
        queue->actionQ.emplace_back([audioManager, pinyin = word.pinyin, folder, report] {
            if (!audioManager) return report();
            audioManager->PreloadSound(pinyin, [audioManager, pinyin, folder, report](bool loaded) {
                if (!loaded) audioManager->PreloadResourceSound(folder + pinyin, pinyin);
                report();
            });
        });
    if (entry.Has("intro"))
        queue->actionQ.emplace_back([this, audioManager, name = entry.Get("intro").ToString(), report] {
            intro = name;
            if (!audioManager) return report();
            audioManager->PreloadSound(intro, [this, audioManager, weakQueue = std::weak_ptr<Queue>(queue_), report](
                                                  bool loaded) {
                // The queue is checked before intro is touched, because a late result may arrive
                // when this object no longer exists.
                if (!loaded && !weakQueue.expired()) {
                    intro = kIntroFolder + intro;
                    audioManager->PreloadResourceSound(intro);
                }
                report();
            });
        });
    queue->actionQ.emplace_back(std::move(start));
    Next(queue);
}

void PreloadChain::Cancel() { queue_.reset(); }

void PreloadChain::PlayIntro(AudioManager* audioManager, std::function<void()> begin) const {
    if (intro.empty() || !audioManager) {
        if (begin) begin();
        return;
    }
    audioManager->PlaySound(intro, std::move(begin));
}

std::function<void()> PreloadChain::Reporter(const std::shared_ptr<Queue>& queue) {
    return [queue] {
        // Inside its step the report only marks it done; Next goes on.
        if (queue->inStep) {
            queue->reported = true;
            return;
        }
        Next(queue);
    };
}

void PreloadChain::Next(const std::shared_ptr<Queue>& queue) {
    // A step is taken off the queue before it runs, so whatever resumes the chain finds the
    // following step in front. Steps that report at once are handled by this loop rather than by
    // nested calls, so a long word list does not deepen the stack.
    while (!queue->actionQ.empty()) {
        std::function<void()> step = std::move(queue->actionQ.front());
        queue->actionQ.pop_front();
        queue->inStep = true;
        queue->reported = false;
        step();
        queue->inStep = false;
        // The last step (the start action) reports nothing; a step that reports later resumes the chain.
        if (!queue->reported) return;
    }
}
