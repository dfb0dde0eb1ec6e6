/*
 * Presents the cards of a question entry one after another and then offers an end menu for
 * replaying, going on or tapping a single card. Start reads the entry, lets PrepareCards fill the
 * card lists and runs the preload, whose last step is startAction_: the intro, then Play from card
 * 0. FinishCardLater links one card to the next or to End, and replay enters the same chain
 * through startAction_. The value of difficult serves as the number of cards, and blurRamp_ holds
 * the one running blur of the menu.
 */
#include "app/game/flow/DemoFrame.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "app/client/UserInfo.h"
#include "app/game/Game.h"
#include "app/game/flow/QuestionEntry.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Define.h"
#include "app/utils/LanguageService.h"
#include "app/screens/MessagePanel.h"
#include "app/utils/SystemManager.h"
#include "app/utils/Utils.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"

using engine::Ref;

namespace {

// The end menu's blur: "_Size" from 0 to 10 x the demonstration's world scale in 1 s.
constexpr float kBlurSeconds = 1;
constexpr float kBlurSize = 10;
constexpr float kDefaultSkipPercent = 0.6f;
constexpr engine::Color kWhite{1, 1, 1, 1};

// Cuts off the fraction, so 2.9 gives 2.
int Whole(const JsonValue& number) { return static_cast<int>(number.ToFloat()); }

void Show(const Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get()) b->gameObject()->SetActive(shown);
}

// The empty first-tone symbol and the four tone marks stand alone as words of the table.
bool IsToneSymbol(const std::string& key) {
    return key == "38" || key == "39" || key == "40" || key == "41" || key == "42";
}

// A word a card can show: at least one symbol, and none of them a bare tone mark or the empty symbol.
bool IsShownWord(const SingleWord& word) {
    return word.size > 0 && std::none_of(word.symbols.begin(), word.symbols.end(), IsToneSymbol);
}

}  // namespace

void DemoFrame::Start() {
    userInfo = UserInfo::Instance();
    SetColors();
    ReadQuestionEntry();
    WireButtons();
    PrepareCards();
    // PrepareCards may have called ShowNoGameData, which only shows a message and returns.
    // Stopping here keeps the preload and the presentation from starting behind that message.
    if (noGameData_) return;
    ShowSkipIfPassed();
    Ref<DemoFrame> self(this);
    // Kept as a member so that OnReplay can start the presentation again without a new preload.
    startAction_ = [self] {
        if (DemoFrame* demo = self.Get()) demo->StartAction();
    };
    // PreloadWords is asked only after PrepareCards, because a demonstration may choose its words
    // there, as BlendingDemo does in ChooseWord.
    preload.Run(audioManager, PreloadWords(), questionJSON, PreloadChain::kWordFolder, WhileRunning(startAction_));
}

void DemoFrame::SetColors() {
    colors[0] = MainColor();
    // The scene's own tint is read before a card is coloured, as SoundPoppingCard puts it back
    // after each card. Without a first image, colors[1] keeps its value.
    if (!cards.answerSymbolImages.empty())
        if (engine::Image* first = cards.answerSymbolImages[0].Get()) colors[1] = first->color;
    EnableProcessBar(false);
    SetMainColor(colors[0]);
}

void DemoFrame::ReadQuestionEntry() {
    const int index = userInfo ? userInfo->room.questionIndex : -1;
    if (systemManager) questionJSON = systemManager->questions.Get(index);
    if (questionJSON.IsNull()) engine::Log::Warning("DemoFrame: no question entry " + std::to_string(index));
    // Kept for OnNext, which compares it with the level of the following entry.
    currentLevel = Whole(questionJSON.Get("level"));
    if (!systemManager) return;
    QuestionEntry::Words words = QuestionEntry::Read(questionJSON, systemManager->singleWordDict);
    allWordList = std::move(words.allWords);
    entryWords = std::move(words.inPlace);
    questionWordCount = static_cast<int>(words.questionKeys.size());
}

void DemoFrame::WireButtons() {
    Ref<DemoFrame> self(this);
    // The listener captures the slot, not the card, and OnCardTap asks for the card at the moment
    // of the tap.
    for (int slot = 0; slot < cards.Count(); ++slot)
        if (engine::Button* button = CardButton(slot))
            button->onClick.AddListener([self, slot] {
                if (DemoFrame* demo = self.Get()) demo->OnCardTap(slot);
            });
    if (engine::Button* replay = replayButton.Get()) replay->onClick.AddListener([self] {
        if (DemoFrame* demo = self.Get()) demo->OnReplay();
    });
    if (engine::Button* next = nextButton.Get()) next->onClick.AddListener([self] {
        if (DemoFrame* demo = self.Get()) demo->OnNext();
    });
}

void DemoFrame::ShowSkipIfPassed() {
    if (!userInfo || !skipButton) return;
    const JsonValue* record = userInfo->UserMap();
    if (!record) return;
    const JsonValue& levels = record->Get("levels");
    const int k = userInfo->room.starIndex;
    // A ratio of 0.6 held as a double lies just below 0.6f (about 0.60000002), so without the cast
    // to float below it would miss a threshold of 0.6.
    const float threshold = systemManager ? systemManager->GetFloat("skip_percent", kDefaultSkipPercent)
                                          : kDefaultSkipPercent;
    // Compared as the stored ratio's float, so a ratio equal to the threshold passes.
    if (k < 0 || k >= levels.Count() || static_cast<float>(levels.Get(k).ToFloat()) < threshold) return;
    Show(skipButton, true);
    Ref<DemoFrame> self(this);
    skipButton->onClick.AddListener([self] {
        if (DemoFrame* demo = self.Get()) demo->OnSkip();
    });
}

void DemoFrame::ShowNoGameData() {
    noGameData_ = true;
    engine::Log::Warning("DemoFrame: the question entry gives this demonstration nothing to show");
    // The message may be closed after this demonstration is gone, so the callback holds the host
    // and not this object.
    Ref<Game> host(gameMain.Get());
    MessagePanel::ShowMessage(Language::LanguageService::Instance()->GetStringByKey("no_gamedata"), [host] {
        if (Game* game = host.Get()) game->Exit();
    });
}

void DemoFrame::StartAction() { preload.PlayIntro(audioManager, WhileRunning([this] { BeginPresentation(); })); }

void DemoFrame::BeginPresentation() {
    if (difficult <= 0) {
        // Nothing to present: the menu still lets the learner go on.
        engine::Log::Warning("DemoFrame: the question entry names no word to show");
        End();
        return;
    }
    // Passing true makes each card lead on to the next; a card tapped in the menu passes false.
    Play(0, true);
}

void DemoFrame::End() {
    Game* host = gameMain.Get();
    // Without a host or a blur image the menu still appears, only unblurred.
    if (engine::Image* blur = blurImage.Get(); host && blur) {
        // A material that already has the host's shader is used again, so replays don't build a
        // new one each time.
        if (!blur->material || blur->material->shader() != host->blurShader)
            blur->material = std::make_shared<engine::Material>(host->blurShader);
        engine::MaterialRef material = blur->material;
        // Set to 0 before the image is shown, or the blur left from an earlier menu could appear
        // at full strength.
        material->SetFloat("_Size", 0);
        blur->gameObject()->SetActive(true);
        // blurRamp_ can hold only one handle, so a ramp still running is ended before its handle
        // is overwritten.
        StopBlur();
        // At a world scale of 0.5 the size runs from 0 to 5. The callback holds the material
        // alone, so the ramp doesn't need this object to go on.
        if (utils)
            blurRamp_ = utils->Lerp(0, kBlurSize * transform()->lossyScale().x, kBlurSeconds,
                                    [material](float value, bool) { material->SetFloat("_Size", value); });
    }
    ShowCardsForMenu();
    SetMenuButtons(true);
}

void DemoFrame::ShowCardsForMenu() {
    // Slots without a card stay untappable, in line with the check in OnCardTap.
    for (int slot = 0; slot < cards.Count(); ++slot)
        if (engine::Button* button = CardButton(slot)) button->interactable = CardInSlot(slot) >= 0;
}

void DemoFrame::HideEndMenu(bool isSingle) {
    if (engine::Image* blur = blurImage.Get(); gameMain && blur) {
        // The ramp ends first, otherwise its next step would write a size over the 0 set below.
        StopBlur();
        if (blur->material) blur->material->SetFloat("_Size", 0);
        blur->gameObject()->SetActive(false);
    }
    // Cards can't be tapped while a presentation runs; End makes them tappable again through
    // ShowCardsForMenu.
    for (int slot = 0; slot < cards.Count(); ++slot)
        if (engine::Button* button = CardButton(slot)) button->interactable = false;
    SetMenuButtons(false);
    HideCards(isSingle);
}

void DemoFrame::SetMenuButtons(bool shown) {
    Show(replayButton, shown);
    Show(nextButton, shown);
}

void DemoFrame::OnReplay() {
    if (audioManager) audioManager->PlaySound(Define::Sound::Click);
    HideEndMenu(false);
    // With no delay the presentation starts within the tap itself. Either way the intro is played
    // again, since startAction_ leads to StartAction.
    if (ReplayDelay() > 0)
        Later(ReplayDelay(), startAction_);
    else
        startAction_();
}

void DemoFrame::OnNext() {
    if (audioManager) audioManager->PlaySound(Define::Sound::Click);
    if (!gameMain) return;
    // Every demonstration counts its time, the blending ones too: going next
    // reloads the host, whose clock then starts again, so time not counted
    // here would be missing from the learner's play time for good.
    UpdateLockTime();
    const int index = userInfo ? userInfo->room.questionIndex : -1;
    // With levels 4, 4 and 5 in a row, the first entry goes on to the second, while the second
    // exits.
    const JsonValue* following = systemManager ? &systemManager->questions.Get(index + 1) : nullptr;
    // Only "level" decides: an entry of the same level in another unit still follows on.
    if (following && !following->IsNull() && Whole(following->Get("level")) == currentLevel)
        NextGame();
    else
        Exit();
}

void DemoFrame::OnSkip() {
    // Ends sounds, preload and waiting cards first, because a skip can come in the middle of the
    // presentation, unlike a tap on the menu's next button.
    Stop();
    OnNext();
}

void DemoFrame::OnCardTap(int slot) {
    const int card = CardInSlot(slot);
    if (card < 0) return;
    HideEndMenu(true);
    // With false, FinishCardLater returns to the menu after this one card, whatever its place in
    // the row.
    Play(card, false);
}

void DemoFrame::Stop() {
    preload.Cancel();
    StopTimedWork();
    // The ramp was started directly on Utils and not through Later, so it is ended by its own
    // handle.
    StopBlur();
    GameBase::Stop();
}

// The ramp holds only the material, so nothing in its callback would notice that this object is
// gone.
void DemoFrame::OnDestroy() { StopBlur(); }

void DemoFrame::StopBlur() {
    if (utils) utils->StopRoutine(blurRamp_);
    blurRamp_ = {};
}

engine::Button* DemoFrame::CardButton(int slot) const {
    engine::GameObject* holder = cards.Holder(slot);
    return holder ? holder->GetComponent<engine::Button>() : nullptr;
}

// Takes the entry's first words up to kCardLimit. Random words step in only when the entry has
// none and fewestRandom is above 0; otherwise the result may be empty.
std::vector<SingleWord> DemoFrame::CardWords(int fewestRandom) {
    std::vector<SingleWord> words(allWordList.begin(),
                                  allWordList.begin() + std::min<size_t>(kCardLimit, allWordList.size()));
    // The upper bound of Next is exclusive, so the + 1 lets kCardLimit itself be drawn.
    if (words.empty() && fewestRandom > 0) words = RandomWords(rand.Next(fewestRandom, kCardLimit + 1));
    return words;
}

std::vector<SingleWord> DemoFrame::RandomWords(int count) const {
    std::vector<SingleWord> words;
    if (!systemManager) return words;
    for (const auto& [key, word] : systemManager->singleWordDict)
        if (IsShownWord(word)) words.push_back(word);
    QuestionEntry::ShuffleByGuid(words);
    // Fewer than count come back when the table has fewer showable words, and a negative count
    // gives none.
    if (static_cast<int>(words.size()) > count) words.resize(std::max(count, 0));
    return words;
}

// Both lists grow by one per call, so the card number is the order of the calls and not the slot.
// Cards have to be drawn in playing order, and the lists emptied before a new set. The lists grow
// even when nothing can be drawn.
void DemoFrame::DrawCard(const SingleWord& word, int slot) {
    if (systemManager) cards.Draw(slot, word, systemManager->symbolDict);
    optionList.push_back(word.pinyin);
    wordSizeList.push_back(word.size);
}

void DemoFrame::HighlightCard(int slot, int card, bool highlighted) {
    if (card >= 0 && card < static_cast<int>(wordSizeList.size())) cards.SetFrame(slot, wordSizeList[card], highlighted);
}

void DemoFrame::FinishCardLater(int card, bool goOn, std::function<void()> restore) {
    Later(kCardSeconds, [this, card, goOn, restore = std::move(restore)] {
        // The card gets its normal look back before the next one starts or the menu opens.
        if (restore) restore();
        // With difficult at 3, cards 0 and 1 lead on and card 2 ends the row. The count is read
        // when the delay runs out, not when it is set.
        if (goOn && card < difficult - 1)
            Play(card + 1, true);
        else
            End();
    });
}

void DemoFrame::SoundPoppingCard(int slot, int card, bool goOn) {
    // The card must have gone through DrawCard, since this index is not checked, unlike the one in
    // HighlightCard.
    PlayWord(optionList[card]);
    if (engine::Image* frame = cards.Frame(slot)) frame->gameObject()->SetActive(true);
    if (engine::GameObject* holder = cards.Holder(slot))
        if (auto* pop = holder->GetComponent<engine::Animation>()) pop->Play();
    HighlightCard(slot, card, true);
    cards.Tint(slot, kWhite);
    // Undoes the highlight and the white tint once the card's time is up, so only the sounding
    // card stands out.
    FinishCardLater(card, goOn, [this, slot, card] {
        HighlightCard(slot, card, false);
        cards.Tint(slot, colors[1]);
    });
}
