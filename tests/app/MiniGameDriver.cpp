/*
 * Reads the right answer, or a deliberately wrong one, from the running game's fields, turns it
 * into screen points and posts pointer input there through the harness. PlayRun loops: WaitForTurn
 * tells whether the result, a demonstration's menu or a question is up, and AnswerNext hands a
 * question to AnswerDrops or AnswerTaps by the type of the current game. The host's count of
 * records is the shared measure of progress: it tells whether the question on screen is still
 * open, and one more record means it has been settled. ReachPoint decides for taps and drags alike
 * whether an object can be touched now, and where.
 */
#include "tests/app/MiniGameDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/components/Drag.h"
#include "app/game/Game.h"
#include "app/game/flow/AnsweringFlow.h"
#include "app/game/flow/DemoFrame.h"
#include "app/game/flow/DragDropFlow.h"
#include "app/game/flow/MultiTargetFlow.h"
#include "app/game/flow/ToneChoiceFlow.h"
#include "app/game/flow/WordFormingFlow.h"
#include "app/game/minigames/listening/Game_T09.h"
#include "app/game/minigames/puzzle/Game_T11.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Selectable.h"

namespace apptest {

using engine::GameObject;
using engine::Vector2;

namespace {

// The edges count as inside, so a point at exactly the screen's width or height is still tried.
bool OnScreen(Vector2 point) {
    return point.x >= 0 && point.y >= 0 && point.x <= engine::Screen::width && point.y <= engine::Screen::height;
}

// A point at which the pointer reaches `handler` (the object's own handler
// of H) through the object or one of its shown parts, topmost there; none
// while something covers it all or it is hidden.
template <class H>
std::optional<Vector2> ReachPoint(GameObject* object) {
    if (!object || !object->activeInHierarchy()) return std::nullopt;
    // The handler found here is the yardstick: a raycast hit counts when it resolves to this same
    // handler, so hitting a child image of a button is as good as hitting the button itself.
    GameObject* handler = engine::ExecuteEvents::GetEventHandler<H>(object);
    if (!handler) return std::nullopt;
    if (auto* selectable = handler->GetComponent<engine::Selectable>(); selectable && !selectable->IsInteractable())
        return std::nullopt;
    std::vector<GameObject*> parts = {object};
    // Walks the object and its active descendants breadth first. The list grows inside the loop,
    // so it is indexed; a range-for would hold iterators that push_back can invalidate.
    for (size_t i = 0; i < parts.size(); ++i) {
        GameObject* part = parts[i];
        // Only the centre of each part is probed. An object whose own centre is covered can still
        // be reached through a child whose centre is free, but a free edge alone is not found.
        const Vector2 centre = engine::RectUtility::ScreenCenter(part->transform());
        if (OnScreen(centre)) {
            GameObject* hit = engine::GraphicRaycaster::Raycast(centre).gameObject.Get();
            if (hit && engine::ExecuteEvents::GetEventHandler<H>(hit) == handler) return centre;
        }
        // An inactive child is left out together with everything below it.
        for (int c = 0; c < part->transform()->childCount(); ++c)
            if (GameObject* child = part->transform()->GetChild(c)->gameObject(); child->activeInHierarchy())
                parts.push_back(child);
    }
    return std::nullopt;
}

bool InputOn(const GameBase& game) { return game.eventSystem && game.eventSystem->enabled(); }

int Records() { return MiniGameDriver::Host() ? MiniGameDriver::Host()->answerJSONs.Count() : 0; }

// The question the game asks now is the next one to record.
bool Asking(const AnsweringFlow& game) {
    // Question indices count from 0, so with two records the open question is index 2. Once its
    // record is appended the count is 3 and this turns false until the game moves on, which keeps
    // a settled question from being answered again.
    return InputOn(game) && game.currentQuestionIndex == Records() && !game.optionList.empty();
}

// The card (place) that shows option `option`.
int CardOf(const AnsweringFlow& game, int option) {
    // In Game_T09 the option's place is looked up in answerIndexList; in the other games the
    // option index is the card index.
    if (auto* t09 = dynamic_cast<const Game_T09*>(&game)) return t09->answerIndexList[option];
    return option;
}

GameObject* CardObject(const AnsweringFlow& game, int card) {
    // An index out of range, such as the -1 of WrongCard, ends as a null object, which ReachPoint
    // treats as unreachable.
    engine::Image* frame = card >= 0 && card < game.cards.Count() ? game.cards.Frame(card) : nullptr;
    return frame ? frame->gameObject() : nullptr;
}

bool CardReachable(const AnsweringFlow& game, int card) {
    return ReachPoint<engine::IPointerClickHandler>(CardObject(game, card)).has_value();
}

// The cards to tap for the right answer: every remaining target of a
// multi-target question, else the one card of the heard word.
std::vector<int> TargetCards(const AnsweringFlow& game) {
    // Returns a copy of the list as it stands now, so callers must ask again after each tap to see
    // what is left.
    if (auto* multi = dynamic_cast<const MultiTargetFlow*>(&game)) return multi->answerIndexList;
    return {CardOf(game, game.answerIndex)};
}

// A card that shows no target and takes a tap; -1 for none.
int WrongCard(const AnsweringFlow& game) {
    const std::vector<int> targets = TargetCards(game);
    const int options = static_cast<int>(game.optionList.size());
    const std::string& heard = game.optionList[game.answerIndex].symbol;
    for (int option = 0; option < options; ++option) {
        const int card = CardOf(game, option);
        if (std::find(targets.begin(), targets.end(), card) != targets.end()) continue;
        // A card with the heard symbol is passed over even when its index is no target, because
        // tapping it would not be a clear mistake. Tone choice games are exempt: there the target
        // index alone decides what is wrong.
        if (game.optionList[option].symbol == heard && !dynamic_cast<const ToneChoiceFlow*>(&game)) continue;
        if (CardReachable(game, card)) return card;
    }
    return -1;
}

GameObject* PieceObject(const DragDropFlow& game, int piece) {
    Drag* drag = piece >= 0 && piece < static_cast<int>(game.cardDrags.size()) ? game.cardDrags[piece].Get() : nullptr;
    // A piece whose dragging is switched off counts as absent, so it is neither chosen for an
    // arrangement nor found reachable.
    return drag && drag->dragEnabled ? drag->gameObject() : nullptr;
}

GameObject* BoxObject(const DragDropFlow& game, int box) {
    engine::Image* image = box >= 0 && box < static_cast<int>(game.boxImages.size()) ? game.boxImages[box].Get() : nullptr;
    return image ? image->gameObject() : nullptr;
}

// What piece `piece` puts into a box, and whether it belongs to the heard word.
std::string PieceText(const DragDropFlow& game, int piece) {
    // The text of a piece comes from a different list in each family. A new drag-and-drop game
    // needs its own branch here, or every lookup fails the test.
    if (auto* forming = dynamic_cast<const WordFormingFlow*>(&game))
        return piece < static_cast<int>(forming->optionList.size()) ? forming->optionList[piece].word : "";
    if (dynamic_cast<const Game_T11*>(&game)) return game.answerWordList[piece];
    ADD_FAILURE() << "a drag-and-drop game the driver does not know";
    return "";
}
bool IsConfuser(const DragDropFlow& game, int piece) {
    auto* forming = dynamic_cast<const WordFormingFlow*>(&game);
    return forming && forming->IsConfuser(piece);
}

// The right arrangement: for each box the question uses, a piece of its text.
std::vector<std::pair<int, int>> RightPlacements(const DragDropFlow& game) {
    std::vector<std::pair<int, int>> placements;
    // Marks used pieces so that repeated texts get different pieces. With boxes "a", "b", "a" and
    // pieces 0 "b", 1 "a", 2 "a", the pairs (piece, box) come out as (1,0), (0,1), (2,2).
    std::vector<bool> taken(game.cardDrags.size(), false);
    for (int box = 0; box < static_cast<int>(game.answerWordList.size()); ++box) {
        // Boxes holding the idle marker are not part of this question and get no piece.
        if (game.answerWordList[box] == DragDropFlow::kIdle) continue;
        for (int piece = 0; piece < static_cast<int>(game.cardDrags.size()); ++piece)
            if (!taken[piece] && PieceObject(game, piece) && !IsConfuser(game, piece) &&
                PieceText(game, piece) == game.answerWordList[box]) {
                taken[piece] = true;
                placements.push_back({piece, box});
                break;
            }
    }
    return placements;
}

// A wrong arrangement a child might make: a confusable card in the first
// box, else two pieces of different texts swapped; empty when neither can be.
std::vector<std::pair<int, int>> WrongPlacements(const DragDropFlow& game,
                                                 std::vector<std::pair<int, int>> placements) {
    // The arrangement was passed by value, so the changes below leave the caller's right one
    // intact for the second try.
    if (placements.empty()) return {};
    for (int piece = 0; piece < static_cast<int>(game.cardDrags.size()); ++piece)
        if (IsConfuser(game, piece) && PieceObject(game, piece)) {
            // One confuser is enough to spoil the word; the other boxes keep their right pieces.
            placements[0].first = piece;
            return placements;
        }
    for (size_t a = 0; a < placements.size(); ++a)
        for (size_t b = a + 1; b < placements.size(); ++b)
            if (PieceText(game, placements[a].first) != PieceText(game, placements[b].first)) {
                // Swaps the boxes, not the pieces: (1,0), (0,1) becomes (1,1), (0,0). Pieces with
                // equal texts are not swapped, as the result would still read right.
                std::swap(placements[a].second, placements[b].second);
                return placements;
            }
    return {};
}

bool PiecesReachable(const DragDropFlow& game, const std::vector<std::pair<int, int>>& placements) {
    for (const auto& [piece, box] : placements)
        if (!ReachPoint<engine::IBeginDragHandler>(PieceObject(game, piece))) return false;
    return true;
}

}  // namespace

const char* NameOf(Answers answers) {
    switch (answers) {
        case Answers::AllRight: return "AllRight";
        case Answers::AllWrong: return "AllWrong";
        case Answers::Mixed: return "Mixed";
    }
    return "";
}

bool WrongFirst(Answers answers, int question) {
    // In a mixed run of five, questions 1 and 4 counted from 0 are wrong first, which leaves three
    // right at the first try.
    return answers == Answers::AllWrong || (answers == Answers::Mixed && question % 3 == 1);
}

int PlayedRun::FirstRight() const {
    return static_cast<int>(std::count(wrongFirst.begin(), wrongFirst.end(), false));
}

Game* MiniGameDriver::Host() { return Game::self; }

GameBase* MiniGameDriver::Current() { return Game::self ? Game::self->currentGame.Get() : nullptr; }

bool MiniGameDriver::ResultShown() {
    GameObject* main = GameObject::Find(std::string(kResultButtons) + "Button_Main");
    return main && main->activeInHierarchy();
}

bool MiniGameDriver::DemoMenuShown() {
    auto* demo = dynamic_cast<DemoFrame*>(Current());
    // The button must take a tap, not merely exist, so the menu does not count as shown while
    // something covers it.
    return demo && demo->nextButton && ReachPoint<engine::IPointerClickHandler>(demo->nextButton->gameObject());
}

bool MiniGameDriver::QuestionWaiting() {
    GameBase* current = Current();
    // Drag-and-drop games are AnsweringFlow games too, so this cast has to come first; otherwise
    // they would be treated as tapping games.
    if (auto* drops = dynamic_cast<DragDropFlow*>(current)) {
        // A drag-and-drop game may have no options and keep its question in answerWordList alone,
        // so either list being filled is enough.
        if (!Asking(*drops) && !(InputOn(*drops) && drops->currentQuestionIndex == Records() &&
                                 !drops->answerWordList.empty()))
            return false;
        // All pieces of the right arrangement must be free to drag before the question counts as
        // waiting.
        const auto placements = RightPlacements(*drops);
        return !placements.empty() && PiecesReachable(*drops, placements);
    }
    if (auto* taps = dynamic_cast<AnsweringFlow*>(current)) {
        if (!Asking(*taps)) return false;
        const std::vector<int> targets = TargetCards(*taps);
        // The first target is enough, because AnswerTaps waits for each later one by itself.
        return !targets.empty() && CardReachable(*taps, targets.front());
    }
    return false;
}

bool MiniGameDriver::WaitFor(const std::function<bool()>& done, double limit) {
    return h_.RunUntil(done, limit, stride_);
}

MiniGameDriver::Turn MiniGameDriver::WaitForTurn(double limit) {
    // Stays None when the time runs out, which is how callers recognise a timeout. The result is
    // checked before the question, so a finished run is never taken for one that still asks.
    Turn turn = Turn::None;
    WaitFor(
        [&turn] {
            if (ResultShown())
                turn = Turn::Result;
            else if (DemoMenuShown())
                turn = Turn::DemoMenu;
            else if (QuestionWaiting())
                turn = Turn::Question;
            return turn != Turn::None;
        },
        limit);
    return turn;
}

PlayedRun MiniGameDriver::PlayRun(Answers answers, double limit) {
    PlayedRun run;
    // One deadline for the whole run: each round gets only the time that is left, not the full
    // limit again.
    const double end = engine::Time::unscaledTimeAsDouble() + limit;
    for (;;) {
        const double left = end - engine::Time::unscaledTimeAsDouble();
        const Turn turn = left > 0 ? WaitForTurn(left) : Turn::None;
        if (turn == Turn::None) {
            ADD_FAILURE() << "the run did not end within " << limit << " s after " << run.Questions() << " questions";
            return run;
        }
        if (turn != Turn::Question) {
            run.demonstration = turn == Turn::DemoMenu;
            run.ended = true;
            return run;
        }
        // The run holds one entry per answered question, so its size is the index of the question
        // about to be answered.
        const bool wrong = WrongFirst(answers, run.Questions());
        const int wrongBefore = Host()->wrongCount;
        if (!AnswerNext(wrong, left)) {
            ADD_FAILURE() << "question " << run.Questions() << " was not answered";
            return run;
        }
        // Stores what the host counted, not what was asked for: when no wrong answer was possible
        // the entry is false even though a wrong first try was wanted.
        run.wrongFirst.push_back(Host()->wrongCount > wrongBefore);
        run.answeredAt = engine::Time::timeAsDouble();
    }
}

bool MiniGameDriver::AnswerNext(bool wrongFirst, double limit) {
    if (WaitForTurn(limit) != Turn::Question) return false;
    if (thinking_ > 0) {
        h_.Advance(thinking_, stride_);
        // The clock ran while thinking, so the question may have gone or been covered; it must be
        // waiting still before the game is fetched and answered.
        if (WaitForTurn(limit) != Turn::Question) return false;
    }
    GameBase* current = Current();
    if (auto* drops = dynamic_cast<DragDropFlow*>(current)) return AnswerDrops(*drops, wrongFirst);
    // WaitForTurn reports a question only for a DragDropFlow or an AnsweringFlow, so after the
    // check above this cast does not give null.
    return AnswerTaps(*dynamic_cast<AnsweringFlow*>(current), wrongFirst);
}

bool MiniGameDriver::AnswerTaps(AnsweringFlow& game, bool wrongFirst) {
    // The game can be destroyed while the clock runs, for instance when a scene changes, so this
    // reference is tested before the game's fields are read after a wait.
    engine::Ref<GameBase> alive(&game);
    const int records = Records();
    const auto settled = [records] { return Records() > records; };
    if (wrongFirst) {
        const int wrong = WrongCard(game);
        if (wrong >= 0) {
            // Taken just before the tap, so the check below sees this one tap and not earlier
            // mistakes.
            const int wrongBefore = Host()->wrongCount;
            EXPECT_TRUE(Tap(CardObject(game, wrong))) << "wrong card " << wrong;
            EXPECT_EQ(Host()->wrongCount, wrongBefore + 1) << "the wrong tap counted";
            // A one-try game settles the question with the wrong tap.
            if (settled()) return true;
        }
    }
    // Every target, each once it takes the tap (a multi-target game may lock input between them).
    while (alive && !settled()) {
        // Also ends when the game is gone or the question is settled; the line after the wait
        // tells these apart from a target that is ready.
        const bool ready = WaitFor(
            [&] {
                if (!alive || settled()) return true;
                // Read anew at each poll, since a found target leaves the list and the next one
                // moves to the front.
                const std::vector<int> targets = TargetCards(game);
                return InputOn(game) && !targets.empty() && CardReachable(game, targets.front());
            },
            30);
        if (!ready || !alive || settled()) break;
        EXPECT_TRUE(Tap(CardObject(game, TargetCards(game).front())));
        h_.Step();
    }
    // Exactly one new record is demanded: with 4 before, 5 passes, while 4 or 6 means the question
    // was lost or recorded twice.
    return WaitFor([&] { return settled() || ResultShown(); }, 30) && Records() == records + 1;
}

bool MiniGameDriver::AnswerDrops(DragDropFlow& game, bool wrongFirst) {
    engine::Ref<GameBase> alive(&game);
    const int records = Records();
    // Worked out before any piece moves, and used again for the second try once the pieces are
    // back.
    const auto right = RightPlacements(game);
    if (wrongFirst) {
        const auto wrong = WrongPlacements(game, right);
        if (!wrong.empty()) {
            const int wrongBefore = Host()->wrongCount;
            Place(game, wrong);
            EXPECT_EQ(Host()->wrongCount, wrongBefore + 1) << "the wrong arrangement counted";
            // The pieces go home and the word is heard again before the next try.
            WaitFor([&] { return !alive || (InputOn(game) && PiecesReachable(game, right)); }, 30);
        }
    }
    if (!alive) return false;
    Place(game, right);
    return WaitFor([&] { return Records() > records || ResultShown(); }, 30) && Records() == records + 1;
}

void MiniGameDriver::Place(DragDropFlow& game, const std::vector<std::pair<int, int>>& placements) {
    engine::Ref<GameBase> alive(&game);
    for (const auto& [piece, box] : placements) {
        std::optional<Vector2> from;
        WaitFor(
            [&] {
                // The point is looked up again at each poll, because a piece may still be moving
                // or locked after the previous drop.
                from = alive && InputOn(game) ? ReachPoint<engine::IBeginDragHandler>(PieceObject(game, piece))
                                              : std::nullopt;
                return !alive || from.has_value();
            },
            30);
        GameObject* target = alive ? BoxObject(game, box) : nullptr;
        if (!from || !target) {
            ADD_FAILURE() << "piece " << piece << " could not be dragged to box " << box;
            return;
        }
        DragBetween(*from, engine::RectUtility::ScreenCenter(target->transform()));
        h_.Step();
    }
}

bool MiniGameDriver::TapResult(const std::string& button, double limit) {
    const std::string path = std::string(kResultButtons) + button;
    std::optional<Vector2> at;
    // The path is searched at each poll, as the button may not exist until the result screen is
    // built; a null object simply gives no point.
    WaitFor([&] { return (at = ReachPoint<engine::IPointerClickHandler>(GameObject::Find(path))).has_value(); },
            limit);
    if (!at) return false;
    h_.TapAt(*at);
    return true;
}

bool MiniGameDriver::TapDemoNext(double limit) {
    if (!WaitFor(DemoMenuShown, limit)) return false;
    return Tap(dynamic_cast<DemoFrame*>(Current())->nextButton->gameObject());
}

bool MiniGameDriver::TapDemoSkip(double limit) {
    const auto skip = [] {
        auto* demo = dynamic_cast<DemoFrame*>(Current());
        return demo && demo->skipButton ? demo->skipButton->gameObject() : nullptr;
    };
    // The button is fetched anew for the wait and for the tap, so no pointer is kept while the
    // clock runs.
    if (!WaitFor([&skip] { return Reachable(skip()); }, limit)) return false;
    return Tap(skip());
}

bool MiniGameDriver::Reachable(GameObject* object) {
    return ReachPoint<engine::IPointerClickHandler>(object).has_value();
}

bool MiniGameDriver::Tap(const std::string& path) {
    GameObject* object = GameObject::Find(path);
    // A missing path is reported here; the other overload then finds no point and returns false.
    EXPECT_NE(object, nullptr) << path;
    return Tap(object);
}

bool MiniGameDriver::Tap(GameObject* object) {
    // A child taps a card once it holds still (a bubble that has landed, a board that has come up).
    engine::Ref<GameObject> target(object);
    // Holds the points of the last two polls. The object counts as still when they differ by less
    // than half a unit; one that appears has no earlier point and so needs a second poll.
    std::optional<Vector2> at, before;
    WaitFor(
        [&] {
            before = at;
            at = ReachPoint<engine::IPointerClickHandler>(target.Get());
            return at && before && (*at - *before).Magnitude() < 0.5f;
        },
        10);
    // Only an object without a point at the last poll fails. One still moving when the ten seconds
    // are over is tapped where it was last seen.
    if (!at) return false;
    h_.TapAt(*at);
    return true;
}

void MiniGameDriver::DragBetween(Vector2 from, Vector2 to) {
    constexpr int kMoves = 6;
    engine::Input::PostPointerDown(from);
    h_.Step();
    for (int i = 1; i <= kMoves; ++i) {
        // A drag from x 0 to 600 passes 100, 200 and so on up to 600, with a step after each so
        // that the moves arrive separately. The cast matters: with integer division the pointer
        // would stay at the start until the last move.
        engine::Input::PostPointerMove(from + (to - from) * (static_cast<float>(i) / kMoves));
        h_.Step();
    }
    engine::Input::PostPointerUp(to);
    h_.Step();
}

}  // namespace apptest
