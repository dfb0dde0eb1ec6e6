/*
 * Gives sprite names a placeholder look: glyphs for the symbols, coloured shapes for cards and
 * boards, and emoji for pictures and medals. Register does this once for the whole program, and
 * SymbolAtlas calls it before it asks the sprite library for anything. The names registered here
 * must match those the scene builders request, down to the size digit at the end of a frame's
 * name. Both lists of symbols, the registered glyphs and the atlas names, come from Symbol::Table
 * with the same filter.
 */
#include "app/scenes/PlaceholderCast.h"

#include <mutex>
#include <string_view>
#include <utility>

#include "app/game/MedalTable.h"
#include "app/utils/Symbol.h"
#include "engine/sdl/PlaceholderArt.h"
#include "engine/sdl/SpriteLibrary.h"

namespace PlaceholderCast {
namespace {

// Letters take a card's square; a tone mark sits small beside or above them.
constexpr engine::Vector2 kLetterSize{128, 128};
// Equal to the tone mark's size on a word card, so it is shown there unscaled; a letter's 128 is
// reduced to the card's 112.
constexpr engine::Vector2 kToneSize{48, 48};
// A card's paper, and the fresh green of a card answered right.
constexpr engine::Color kCardPaper{1.0f, 0.96f, 0.84f, 1};
// Shares its shape with kCardPaper's frame, so a solved card changes colour without changing
// outline.
constexpr engine::Color kSolvedPaper{0.62f, 0.88f, 0.52f, 1};
// A bubble's pale water, the warm light of one that sounds, and the earth of a hole.
constexpr engine::Color kBubble{0.88f, 0.97f, 1.0f, 0.92f};
constexpr engine::Color kLitBubble{0.16f, 0.52f, 0.78f, 0.95f};
// The dark teal of kLitCardFrame, far from the pale card paper, so the lit card stands out among
// its neighbours.
constexpr engine::Color kLitPaper{0.1f, 0.5f, 0.48f, 1};
constexpr engine::Color kHoleEarth{0.32f, 0.21f, 0.12f, 1};
constexpr engine::Color kRoofTiles{0.78f, 0.28f, 0.22f, 1};
constexpr engine::Color kMatRed{0.72f, 0.2f, 0.18f, 1};
constexpr engine::Color kBoardWhite{0.98f, 0.97f, 0.93f, 1};
// The trodden earth of a sheep's path.
constexpr engine::Color kPathEarth{0.66f, 0.5f, 0.3f, 1};
// The blending boxes: warm for the top part, cool for the bottom part's two slots, and a golden glow around both.
constexpr engine::Color kBlendInitialPaper{1.0f, 0.9f, 0.72f, 1};
constexpr engine::Color kBlendMedialPaper{0.78f, 0.9f, 1.0f, 1};
constexpr engine::Color kBlendFinalPaper{0.74f, 0.95f, 0.82f, 1};
constexpr engine::Color kBlendWholeGlow{1.0f, 0.82f, 0.3f, 1};

// Words that name something an emoji shows. Only emoji the packaged colour font draws.
const std::vector<std::pair<std::string_view, std::string_view>>& PictureWords() {
    // Built on first use and kept for the life of the program. The views point at string literals,
    // so they stay valid; text made at run time must not be added this way. An entry may hold
    // several emoji side by side: "blowing" has two, and DolphinSea requests it at 760 x 380,
    // twice as wide as the resting dolphin. Several words may share one emoji, as "sheep" and
    // "lamb" do.
    static const std::vector<std::pair<std::string_view, std::string_view>> table = {
        {"squirrel", "🐿"}, {"dog", "🐕"},      {"puppy", "🐶"},    {"rabbit", "🐇"},   {"bunny", "🐰"},
        {"camel", "🐫"},    {"sheep", "🐑"},    {"lamb", "🐑"},     {"dolphin", "🐬"},  {"raccoon", "🦝"},
        {"hamster", "🐹"},  {"mouse", "🐁"},    {"cat", "🐈"},      {"kitten", "🐱"},   {"bear", "🐻"},
        {"panda", "🐼"},    {"monkey", "🐒"},   {"frog", "🐸"},     {"fish", "🐟"},     {"whale", "🐳"},
        {"octopus", "🐙"},  {"crab", "🦀"},     {"turtle", "🐢"},   {"snail", "🐌"},    {"bee", "🐝"},
        {"butterfly", "🦋"}, {"ladybug", "🐞"}, {"bird", "🐦"},     {"chick", "🐤"},    {"chicken", "🐔"},
        {"gopher", "🐹"},   {"blowing", "💨🐬"}, {"replay", "🔁"},   {"skip", "⏭"},
        {"duck", "🦆"},     {"owl", "🦉"},      {"penguin", "🐧"},  {"fox", "🦊"},      {"elephant", "🐘"},
        {"lion", "🦁"},     {"tiger", "🐯"},    {"cow", "🐄"},      {"pig", "🐖"},      {"horse", "🐎"},
        {"snake", "🐍"},    {"car", "🚗"},      {"train", "🚂"},    {"bus", "🚌"},
        {"truck", "🚚"},    {"bike", "🚲"},     {"boat", "⛵"},     {"ship", "🚢"},     {"plane", "✈"},
        {"airplane", "✈"},  {"rocket", "🚀"},   {"ufo", "🛸"},      {"house", "🏠"},    {"home", "🏠"},
        {"castle", "🏰"},   {"tent", "⛺"},     {"planet", "🪐"},   {"moon", "🌙"},     {"sun", "☀"},
        {"star", "⭐"},     {"cloud", "☁"},     {"rain", "🌧"},     {"snow", "❄"},      {"rainbow", "🌈"},
        {"tree", "🌳"},     {"forest", "🌲"},   {"flower", "🌸"},   {"leaf", "🍃"},     {"grass", "🌿"},
        {"mushroom", "🍄"}, {"cactus", "🌵"},   {"mountain", "⛰"},  {"island", "🏝"},   {"rock", "🪨"},
        {"stone", "🪨"},    {"wood", "🪵"},     {"log", "🪵"},      {"diamond", "💎"},  {"daimond", "💎"},
        {"gem", "💎"},      {"coin", "🪙"},     {"gold", "🥇"},     {"silver", "🥈"},   {"bronze", "🥉"},
        {"medal", "🏅"},    {"trophy", "🏆"},   {"crown", "👑"},    {"gift", "🎁"},     {"balloon", "🎈"},
        {"card", "🃏"},     {"baseball", "⚾"}, {"ball", "⚽"},     {"hammer", "🔨"},   {"pickaxe", "⛏"},
        {"shovel", "⛏"},    {"bomb", "💣"},     {"fire", "🔥"},     {"water", "💧"},
        {"apple", "🍎"},    {"banana", "🍌"},   {"grape", "🍇"},    {"carrot", "🥕"},   {"cake", "🍰"},
        {"candy", "🍬"},    {"egg", "🥚"},      {"heart", "❤"},     {"lock", "🔒"},     {"key", "🔑"},
        {"bell", "🔔"},     {"music", "🎵"},    {"sound", "🔊"},    {"speaker", "🔊"},  {"mic", "🎤"},
        {"book", "📖"},     {"pencil", "✏"},    {"clock", "⏰"},    {"timer", "⏱"},     {"hat", "🎩"},
        {"cap", "🧢"},      {"shirt", "👕"},    {"dress", "👗"},    {"pants", "👖"},    {"shoe", "👟"},
        {"shoes", "👟"},    {"glasses", "👓"},  {"bag", "🎒"},      {"box", "📦"},      {"flag", "🚩"},
        {"map", "🗺"},      {"setting", "⚙"},   {"settings", "⚙"},  {"gear", "⚙"},      {"close", "✖"},
        {"back", "⬅"},      {"next", "➡"},      {"up", "⬆"},        {"down", "⬇"},      {"play", "▶"},
        {"pause", "⏸"},     {"check", "✔"},     {"dot", "⚪"},
        {"correct", "⭕"},  {"wrong", "❌"},    {"question", "❓"}, {"help", "❓"},
        {"light", "💡"},    {"magnet", "🧲"},   {"basket", "🧺"},   {"ladder", "🪜"},   {"bucket", "🪣"},
        {"hand", "✋"},     {"finger", "👆"},   {"ear", "👂"},      {"eye", "👁"},      {"robot", "🤖"},
        {"ghost", "👻"},    {"drum", "🥁"},     {"guitar", "🎸"},   {"piano", "🎹"},    {"trumpet", "🎺"},
        {"camera", "📷"},   {"phone", "📱"},    {"shop", "🏪"},     {"store", "🏪"},    {"user", "🙂"},
        {"avatar", "🙂"},   {"face", "🙂"},     {"boy", "👦"},      {"girl", "👧"},     {"teacher", "🧑"},
        {"volcano", "🌋"},  {"wave", "🌊"},     {"sea", "🌊"},      {"umbrella", "☂"},  {"kite", "🪁"},
        {"headphone", "🎧"}, {"finger_right", "👉"},
        {"grin", "😄"},     {"dizzy", "😵"},    {"sparkle", "✨"},  {"boom", "💥"},
        {"gladbunny", "🐰🎉"}, {"sadbunny", "🐰💧"},
        {"saddog", "🐶💧"},
        {"dromedary", "🐪"},
        {"racecar", "🏎"},  {"fuel", "⛽"},     {"fireworks", "🎆"}, {"smoke", "💨"},  {"finish", "🏁"},
        {"scooter", "🛵"},  {"acorn", "🌰"},    {"party", "🎉"},
        {"earth", "🌍"},    {"globe", "🌏"},    {"fullmoon", "🌕"}, {"comet", "☄"},    {"missile", "🚀"},
        {"saturn", "🪐"},   {"world", "🌎"},    {"luna", "🌕"},
        {"miner", "👷"},    {"bone", "🦴"},     {"shell", "🐚"},    {"crack", "⚡"},    {"cracks", "⚡⚡"},
        {"ring", "💍"},     {"crystal", "🔮"},
        {"tractor", "🚜"},  {"ram", "🐏"},
        {"groundhog", "🐹"}, {"digging", "⛏🐹"}, {"asleep", "🐹💤"},
    };
    return table;
}

// A medal is its tier's medal beside what it is for, so the wall tells its kinds apart without words; a symbol
// medal's own symbol is drawn over it, so it shows the tier alone.
std::string MedalPicture(const std::string& sprite) {
    // Tested first because this name carries neither a tier ending nor a kind prefix and would
    // otherwise come out empty.
    if (sprite == "medal_final") return "🏆";
    // The three endings exclude one another, so at most one sets the picture.
    static const std::pair<std::string_view, std::string_view> kTiers[] = {
        {"_bronze", "🥉"}, {"_silver", "🥈"}, {"_gold", "🥇"}};
    // The underscore at the end of a prefix keeps it from matching a longer word that merely
    // begins the same way.
    static const std::pair<std::string_view, std::string_view> kKinds[] = {
        {"medal_hour_", "⏰"}, {"medal_day_", "📅"}, {"medal_star_", "⭐"}, {"medal_game_", "🎮"},
        {"medal_coin_", "🪙"}};
    // "medal_star_gold" first takes the gold medal from its ending, then has the star appended, so
    // the tier stands in front. A name with a tier but no listed kind keeps the tier alone, and
    // one with neither gives an empty string.
    std::string picture;
    for (const auto& [suffix, emoji] : kTiers)
        if (std::string_view(sprite).ends_with(suffix)) picture = emoji;
    for (const auto& [prefix, emoji] : kKinds)
        if (std::string_view(sprite).starts_with(prefix)) picture += emoji;
    return picture;
}

}  // namespace

// May be called as often as needed and from several threads: the first call does the work while
// others wait for it to finish. If that work throws, the flag stays unset and the next call starts
// again from the top.
void Register() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const auto& [key, symbol] : Symbol::Table()) {
            // Without an image name there is nothing to register under. The check also comes
            // before the key is parsed, so the keys of such entries need not be numbers.
            if (symbol.image.empty()) continue;
            // Compared as a number, because as text "9" would come after "38". Key "38" still gets
            // the 128 square and "39" the 48 one. A key that does not begin with a number makes
            // std::stoi throw, which ends the registration.
            const bool tone = std::stoi(key) > 38;
            engine::PlaceholderArt::RegisterGlyph(symbol.image, symbol.zhuyin, tone ? kToneSize : kLetterSize);
        }
        using Shape = engine::PlaceholderLook::Shape;
        // PrepareCards and UseBubbleFrames append the same digits 1 to 3 to a frame's name. The
        // look is the same for each digit; the height or diameter comes from the size given when
        // the sprite is requested.
        for (int size = 1; size <= 3; ++size) {
            engine::PlaceholderArt::RegisterShape(kCardFrame + std::to_string(size), Shape::RoundedSquare,
                                                  kCardPaper);
            engine::PlaceholderArt::RegisterShape(kSolvedCardFrame + std::to_string(size), Shape::RoundedSquare,
                                                  kSolvedPaper);
            engine::PlaceholderArt::RegisterShape(kLitCardFrame + std::to_string(size), Shape::RoundedSquare,
                                                  kLitPaper);
            engine::PlaceholderArt::RegisterShape(kBubbleFrame + std::to_string(size), Shape::Circle, kBubble);
            engine::PlaceholderArt::RegisterShape(kLitBubbleFrame + std::to_string(size), Shape::Circle, kLitBubble);
            engine::PlaceholderArt::RegisterShape(kWordMat + std::to_string(size), Shape::RoundedSquare, kMatRed);
        }
        // From here on the names carry no digit, since these shapes do not depend on a word's
        // symbol count.
        engine::PlaceholderArt::RegisterShape(kGopherHole, Shape::Circle, kHoleEarth);
        engine::PlaceholderArt::RegisterShape(kRoof, Shape::Triangle, kRoofTiles);
        engine::PlaceholderArt::RegisterShape(kPitchBoard, Shape::RoundedSquare, kBoardWhite);
        engine::PlaceholderArt::RegisterShape(kPathDot, Shape::Circle, kPathEarth);
        engine::PlaceholderArt::RegisterShape(kBlendInitialSlot, Shape::RoundedSquare, kBlendInitialPaper);
        engine::PlaceholderArt::RegisterShape(kBlendMedialSlot, Shape::RoundedSquare, kBlendMedialPaper);
        engine::PlaceholderArt::RegisterShape(kBlendFinalSlot, Shape::RoundedSquare, kBlendFinalPaper);
        engine::PlaceholderArt::RegisterShape(kBlendWholeFrame, Shape::RoundedSquare, kBlendWholeGlow);
        // Plain white, which leaves the colour to the tint of the image that shows it.
        engine::PlaceholderArt::RegisterShape(kGlow, Shape::Glow, {1, 1, 1, 1});
        for (const auto& [word, emoji] : PictureWords())
            engine::PlaceholderArt::RegisterPicture(std::string(word), std::string(emoji));
        // Walks the same MedalTable list from which GameScene builds its medal atlas, so a medal
        // added to that table gets a picture here without further work.
        for (const std::string& medal : MedalTable::SpriteNames())
            engine::PlaceholderArt::RegisterNamedPicture(medal, MedalPicture(medal));
        // A list's scroll arrows say their way by the arrow alone.
        engine::PlaceholderArt::RegisterNamedPicture("arrow_up", "⬆");
        engine::PlaceholderArt::RegisterNamedPicture("arrow_down", "⬇");
    });
}

// Filled once by the lambda, in the table's order, and returned by reference, so callers may keep
// the reference. The filter must stay the same as in Register, or the atlas would ask for names
// that have no glyph.
const std::vector<std::string>& SymbolSpriteNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [key, symbol] : Symbol::Table())
            if (!symbol.image.empty()) out.push_back(symbol.image);
        return out;
    }();
    return names;
}

engine::SpriteAtlasRef SymbolAtlas() {
    // The looks have to be known before the atlas is requested. Calling it here lets a scene use
    // the atlas without going through MiniGameScene::Begin.
    Register();
    return engine::SpriteLibrary::Atlas("Symbols", SymbolSpriteNames());
}

// Returns a new list with one string for each word, so shared emoji appear more than once and a
// pair such as that of "gladbunny" stays together in one string. It reads PictureWords alone: the
// calendar and the game pad, which occur just in MedalPicture, are not included.
std::vector<std::string> AllPictures() {
    std::vector<std::string> all;
    for (const auto& [word, emoji] : PictureWords()) all.emplace_back(emoji);
    return all;
}

}  // namespace PlaceholderCast
