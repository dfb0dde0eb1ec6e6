#pragma once
#include <string>

#include "app/utils/BackAction.h"
#include "engine/core/Object.h"

class JsonValue;
struct RestfulReply;
namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The menu items that the home screen and the stage map share: the news
// page, the information web page and the music switch.
namespace MenuItems {

// A news text with each "\r\n" and then each "\n" written out as two
// characters (backslash and letter) turned into a line break.
std::string NewsText(std::string content);
// The date a news row shows for its "created_at": the local "yyyy-MM-dd" of a
// number of seconds since 1970-01-01 00:00 UTC; "" when the item has no such
// number (missing, null, or some other value, which is logged as a warning).
std::string NewsDate(const JsonValue& createdAt);

// The label of the music switch for the stored "pp_music" (1 when unset): "ON" or "OFF".
std::string MusicLabel();
// Flips "pp_music" (stored at once), shows the new state on the label and switches the music.
void SwitchMusic(engine::Text* label);

// Opens the system browser at the information page on the server's host.
void OpenInfoPage();

// The news page (`menuSubPanel`): "Button_Back", the list
// "Scroll View/Viewport/Content", its title, and the clips "page_right_fadein"
// and "page_right_fadeout"; a row ("Text_Date", "Text_Content") per news item.
class NewsPage {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::GameObject> rowTemplate;

    // Empties the list, slides the page in titled "最新消息" and pushes its
    // close action, which slides it out and hides it once the clip has ended.
    void Open();
    // Posts "news" under the busy overlay; the reply fills the list, or its message shows.
    void Fetch();

private:
    BackAction close_;
};

}  // namespace MenuItems
