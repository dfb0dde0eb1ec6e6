#pragma once
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

// The app's cast for the placeholder art: every symbol sprite of the symbol
// table drawn as its letter or tone mark, and the words of sprite names that
// name a thing a colour emoji shows. A mini-game whose sprites name new
// things adds their words to the table in PlaceholderCast.cpp.
namespace PlaceholderCast {

// The word cards' frames, + the symbol count 1 to 3: plain and solved.
inline const std::string kCardFrame = "answer_frame_";
inline const std::string kSolvedCardFrame = "answer_frame_solved_";
// The frames of a demonstration's sounding card, dark enough for white symbols.
inline const std::string kLitCardFrame = "answer_frame_lit_";
// The dolphin's bubbles as card frames, + the symbol count 1 to 3: plain and sounding.
inline const std::string kBubbleFrame = "bubble_frame_";
inline const std::string kLitBubbleFrame = "bubble_frame_lit_";
// The dark mouth of a gopher's hole.
inline const std::string kGopherHole = "gopher_hole";
// A house's roof.
inline const std::string kRoof = "house_roof";
// The red word mat of the camel caravan, + the symbol count 1 to 3.
inline const std::string kWordMat = "word_mat_";
// A board of the pitching frame, white for its colour to tint.
inline const std::string kPitchBoard = "strike_panel";
// One stepping stone of a path the sheep run along.
inline const std::string kPathDot = "path_dot";
// The two-card blending's symbol boxes (the initial's, the medial's, the
// final's) and the frame of its combined card.
inline const std::string kBlendInitialSlot = "blend_slot_initial";
inline const std::string kBlendMedialSlot = "blend_slot_medial";
inline const std::string kBlendFinalSlot = "blend_slot_final";
inline const std::string kBlendWholeFrame = "blend_whole_frame";
// A soft white halo behind a card, for its colour to tint.
inline const std::string kGlow = "soft_glow";

// Registers the cast with the engine's placeholder art; once, any number of calls.
void Register();
// The symbol sprites' names in key order: the 37 letters, then the four tone marks.
const std::vector<std::string>& SymbolSpriteNames();
// The atlas "Symbols" of the letters and tone marks (the cast registered first).
engine::SpriteAtlasRef SymbolAtlas();
// Every emoji of the word table (to check the font draws them all).
std::vector<std::string> AllPictures();

}  // namespace PlaceholderCast
