#pragma once
#include <string>

#include "app/utils/JsonValue.h"

namespace engine::testing {
class Harness;
}

// Steps of the whole-game journeys through the reward and progress screens.
// Each drives the real scenes through the harness as a child would (taps,
// drags, the back key), checks what the screen shows against the current
// learner as the settings store holds it ("users", the current learner and
// content map) and what the screen stores, and leaves the screen again.
// Failures are the calling test's; a step that cannot go on returns early,
// so a caller stops on `HasFatalFailure()`. The stage-map steps start from
// the stage map as a level, a card or a certificate leaves it: they wait for
// it to settle and close its closing message, first-time help and level panel.
namespace journey {

using engine::testing::Harness;

// The current learner, and its record of the current content map, as stored.
JsonValue StoredLearner();
JsonValue StoredMapRecord();

// Waits for a stage map that takes taps, then closes what its opening may
// have put over it: the closing message, the first-time help (by Start) and
// the level panel or menu.
void SettleStage(Harness& h);
// On the settled stage map: pages to the unit that holds level `ordinal` and
// opens its level panel; the level button's path, which takes a tap there.
std::string ShowLevelButton(Harness& h, int ordinal);

// What a lucky card gave: its card number (0 coins, 1 an avatar item, 2 half
// price, 3 nothing; -1 when no card was played), the coins and the item won.
struct CardDraw {
    int card = -1;
    int coins = 0;
    std::string item;
};
// The lucky card on screen or on its way (over the mini-game host after a
// level, or over the stage map): turns it, checks that the draw is stored at
// the turn, the face and the reward shown and stored, and closes it by its
// back button. Returns once "Card" has closed.
CardDraw PlayLuckyCard(Harness& h);
// On the stage map: opens the unit of the card level at `ordinal`, taps the
// card level, plays the lucky card; back on the stage map the level shows
// its card drawn and takes no taps.
CardDraw PlayCardLevelFromStage(Harness& h, int ordinal);

// The finish certificate on screen or on its way (over the host after the
// map's last level, or from the stage map's finish page): checks its text
// against the stored learner and closes it by its back button. Opened by
// the host, the stage map comes back without its earphone hint and with
// its finish page.
void CloseFinishCertificate(Harness& h);
// On the stage map of a finished map: pages to the finish page, opens the
// certificate from it and closes it; the stage map stays.
void OpenFinishFromStage(Harness& h);

// Whether the day's play lock still keeps the shop and the avatar editor
// closed on the stage map shown (its timer showing).
bool PlayLocked();

// What the shop sold: the item's name and the coins paid; an empty name when
// the coins were short of every item on sale.
struct Purchase {
    std::string item;
    int price = 0;
};
// On the stage map with the play lock over: opens the shop, checks the day's
// ten items with their prices and owned ones, buys the cheapest item not
// owned (with too few coins: checks the refusal and that nothing changed),
// checks the coins and the owned and worn item stored and shown, also on the
// stage map, and closes the shop.
Purchase BuyInShop(Harness& h);
// On the stage map with the play lock over: opens the avatar editor, changes
// the eyes, wears `item` (an owned item; none when empty) from its part's
// list, OK; checks the avatar stored and drawn on the stage map.
void WearInAvatarEditor(Harness& h, const std::string& item);
// On the stage map: opens the medal wall, checks each medal's earned look and
// the counts against the stored medals (the star-share medal brought up to
// date and stored first), opens the pop-up of an earned medal and of the
// final medal, and leaves with the back key and the back button.
void VisitMedalWall(Harness& h);
// On the stage map: opens the learning record, checks each symbol's and
// medial-final's colour and warning against the stored results, sounds a
// played symbol, opens the medial-final page and the record's help, and
// leaves with the back key.
void VisitLearningRecord(Harness& h);
// The picture help of the set on screen or on its way: pages through it with
// its next arrow, checking each page's text, and leaves by Back.
void PageThroughHelp(Harness& h, const std::string& set);
// On the stage map: the menu's help, paged through, and the menu closed.
void VisitStageHelp(Harness& h);

// On the stage map after the map's last level: the finish page's
// certificate, the shop, the avatar editor (wearing what was bought), the
// medal wall, the learning record and the help. Returns what was bought.
Purchase VisitScreensAfterTheMap(Harness& h);

}  // namespace journey
