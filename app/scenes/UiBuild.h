#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Button;
class ScrollRect;
class GameObject;
class Image;
class InputField;
class PagingScrollView;
class Text;
class Toggle;
class Transform;
}  // namespace engine

// Small helpers for scene builders: objects with one UI element each, placed
// by their centre relative to the parent's centre, in reference pixels.
namespace UiBuild {

// The app's palette, shared by the screens' builders.
inline constexpr engine::Color kPaper{1.0f, 0.97f, 0.88f, 1};
inline constexpr engine::Color kInk{0.33f, 0.2f, 0.1f, 1};
inline constexpr engine::Color kGreen{0.36f, 0.7f, 0.34f, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kOrange{0.93f, 0.56f, 0.24f, 1};
inline constexpr engine::Color kRed{0.86f, 0.33f, 0.3f, 1};
inline constexpr engine::Color kBorder{0.55f, 0.38f, 0.2f, 1};
inline constexpr engine::Color kHint{0.6f, 0.55f, 0.5f, 1};

// A root object with a screen-space canvas scaled from the 1920 x 1080 reference layout.
engine::GameObject* Canvas(const std::string& name, int sortingOrder);
// Scales a root canvas from the reference layout, letterboxed: the side that is short for 16:9 decides.
void ScaleFromReference(engine::GameObject* root);
engine::GameObject* Node(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                         engine::Vector2 position = {});
// A plain rectangle of a colour (a panel, a cover); it takes taps.
engine::Image* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                     engine::Vector2 position, engine::Color color);
engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                    engine::Vector2 position, const std::string& text, int fontSize, engine::Color color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A coloured button with a centred caption in its child "Text".
engine::Button* CaptionButton(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                              engine::Vector2 position, engine::Color color, const std::string& caption,
                              int fontSize, engine::Color captionColor);
// The screens' backdrop behind everything else: a sky over a meadow, wide
// enough for every aspect ratio; it takes no taps.
void Backdrop(engine::Transform* parent);
// A card of paper in a border; the card takes taps.
engine::Image* Card(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                    engine::Vector2 position = {});
// A one-line text field on a white face, with its typed text in "Text" and the
// hint shown while it is empty in "Placeholder".
engine::InputField* Field(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                          engine::Vector2 position, const std::string& placeholder, int fontSize);
// A square box that shows its check mark "Checkmark" while on, with a caption to its right.
engine::Toggle* CheckBox(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                         const std::string& caption, int fontSize);

// An image showing the named sprite (SpriteLibrary: a picture, else its
// placeholder at that size), white-tinted; it takes taps.
engine::Image* Picture(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                       engine::Vector2 position, const std::string& sprite);
// A picture that is a button (its own target graphic).
engine::Button* PictureButton(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                              engine::Vector2 position, const std::string& sprite);
// A bar of a colour that grows to the right from its left end (pivot at the
// left middle, placed by that point); it takes no taps.
engine::GameObject* Bar(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                        engine::Vector2 leftCentre, engine::Color color);

// A vertical scroll view "name" with "Viewport/Content" (the content's top at
// the viewport's top, its height set by what it holds: the caller adds the
// layout) and the arrows "Image_Top" and "Image_Bottom" kept by ScrollArrows.
struct ScrollView {
    engine::ScrollRect* scroll;
    engine::Transform* content;
};
ScrollView VerticalScrollView(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                              engine::Vector2 position);

// A horizontally paging view "name" with "Viewport/Content" (its pages side
// by side) and its arrows "Button_Left" and "Button_Right" at -arrowX and
// arrowX, hidden until a page report shows them.
engine::PagingScrollView* PagingView(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                                     engine::Vector2 position, float arrowX);
// The row of page dots "Panel_Pagination" of a paging view, centred at `position` in it.
engine::Transform* Pagination(engine::PagingScrollView* view, engine::Vector2 position);
// A page dot: a round toggle that is filled while its page shows; hidden, to be copied.
engine::GameObject* PageDotTemplate(engine::Transform* parent);

// A full-screen page "name" that slides with the page clips (a canvas group
// and an animation with the four clips): a card with its title "Text_Title"
// and a back button "Button_Back" at its top left.
engine::Transform* SlidingPage(const std::string& name, engine::Transform* parent, engine::Vector2 card,
                               const std::string& title, const std::string& backCaption);
// The hidden privacy page "Panel_Privacy": a sliding page whose text is
// "Scroll View/Viewport/Content/Text" (title and text set by the screen).
engine::Transform* PrivacyPage(engine::Transform* parent, const std::string& backCaption);

// The music switch of a menu: a caption button whose state "ON" or "OFF"
// shows in its child "Text_Enable", right of the caption.
engine::Button* MusicSwitch(engine::Transform* parent, engine::Vector2 size, engine::Vector2 position,
                            const std::string& caption, int fontSize);

// The hidden news page of a menu, "Panel_News" (a canvas group and the clips
// "page_right_fadein" and "page_right_fadeout"): a back button "Button_Back",
// the title "Text_Title" and the list "Scroll View/Viewport/Content"; with
// the hidden template of a news row ("Text_Date", "Text_Content"), as tall as its text.
struct NewsPageParts {
    engine::GameObject* page;
    engine::Text* title;
    engine::GameObject* rowTemplate;
};
NewsPageParts NewsPage(engine::Transform* parent);

// An "EventSystem" under the parent, made only when no event system is
// current: a screen loaded on top of another uses the one below.
void EventSystemIfNone(engine::Transform* parent);

}  // namespace UiBuild
