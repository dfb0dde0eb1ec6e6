/*
 * Fills and slides the news page, and reads and flips the stored music setting. Open clears the
 * old rows and registers the way back; Fetch requests the items and its reply appends one row per
 * item, so Open has to come first for a list without leftovers. Both work on the references held
 * by NewsPage, and the close action is built on the first opening and kept for later ones.
 */
#include "app/screens/MenuItems.h"

#include "app/network/Restful.h"
#include "app/screens/LoadingPanel.h"
#include "app/screens/MessagePanel.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Define.h"
#include "app/utils/TimeText.h"
#include "app/utils/Utils.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Browser.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using engine::GameObject;

namespace MenuItems {

namespace {

constexpr const char* kList = "Scroll View/Viewport/Content";

// The search resumes behind the inserted text, so a replacement is never scanned again. The
// searched text must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

void SetText(GameObject* object, const std::string& text) {
    if (auto* label = object ? object->GetComponent<engine::Text>() : nullptr) label->text = text;
}

// Appends rows without clearing the list. A failed reply shows its message instead; a reply
// without a "news" array, or a page without its list, adds nothing.
void Fill(GameObject* page, const GameObject* rowTemplate, const RestfulReply& reply) {
    if (!reply.Succeeded()) {
        MessagePanel::ShowMessage(reply.Message());
        return;
    }
    const JsonValue& news = reply.json.Get("news");
    GameObject* list = page ? page->FindChild(kList) : nullptr;
    if (!news.IsArray() || !list || !rowTemplate) return;
    for (const JsonValue& element : news.Items()) {
        GameObject* row = GameObject::Instantiate(rowTemplate, list->transform());
        // Set back to 1 after the row is placed under the list, whatever scale the template
        // carried.
        row->transform()->localScale = engine::Vector3::One();
        row->SetActive(true);
        // An undated item shows no date line rather than an empty one.
        const std::string date = NewsDate(element.Get("created_at"));
        if (GameObject* dateLabel = row->FindChild("Text_Date")) {
            SetText(dateLabel, date);
            dateLabel->SetActive(!date.empty());
        }
        SetText(row->FindChild("Text_Content"), NewsText(element.Get("content").ToString()));
    }
}

}  // namespace

std::string NewsText(std::string content) {
    // The longer sequence goes first. Replacing the written-out \n first would break up each \r\n
    // and leave a visible \r before the line break.
    ReplaceAll(content, "\\r\\n", "\n");
    ReplaceAll(content, "\\n", "\n");
    return content;
}

std::string NewsDate(const JsonValue& createdAt) {
    if (createdAt.IsNumber()) return TimeText::LocalDate(createdAt.ToInt64());
    if (!createdAt.IsNull())
        engine::Log::Warning("News: an item's \"created_at\" is not a number of seconds (" + createdAt.ToJson() +
                             "); it shows no date");
    return "";
}

std::string MusicLabel() { return engine::SettingsStore::Current()->GetInt(Define::PP_Music, 1) > 0 ? "ON" : "OFF"; }

// Any value above 0 counts as on, and an unset value reads as 1, so the first switch on a new
// install stores 0 and shows "OFF". The label and the audio manager may both be absent; the
// setting is still saved.
void SwitchMusic(engine::Text* label) {
    auto store = engine::SettingsStore::Current();
    const bool wasOn = store->GetInt(Define::PP_Music, 1) > 0;
    store->SetInt(Define::PP_Music, wasOn ? 0 : 1);
    store->Save();
    if (label) label->text = wasOn ? "OFF" : "ON";
    if (AudioManager* audio = AudioManager::Instance()) audio->SetMusicEnable(!wasOn);
}

void OpenInfoPage() { engine::Browser::OpenURL("https://" + Define::HOST() + "/cogit/index.html"); }

void NewsPage::Open() {
    GameObject* page = panel.Get();
    Utils* utils = Utils::Instance();
    if (!page || !utils) return;
    if (GameObject* list = page->FindChild(kList)) utils->RemoveAllChild(list->transform());
    page->SetActive(true);
    if (auto* animation = page->GetComponent<engine::Animation>()) animation->Play("page_right_fadein");
    if (engine::Text* heading = title.Get()) heading->text = "最新消息";
    // Built once per NewsPage: building it on each opening would add another listener to
    // Button_Back, and one press would then run several closes.
    if (!close_) {
        engine::Ref<GameObject> shown(page);
        close_ = utils->CreateBackAction([shown] {
            GameObject* news = shown.Get();
            Utils* u = Utils::Instance();
            auto* animation = news ? news->GetComponent<engine::Animation>() : nullptr;
            if (!news) return;
            // Without a clip player there is no end of clip to wait for, so the page is hidden at
            // once.
            if (!animation || !u) return news->SetActive(false);
            u->PlayAnimation(animation, "page_right_fadeout", [shown] {
                if (GameObject* hidden = shown.Get()) hidden->SetActive(false);
            });
        });
        if (GameObject* back = page->FindChild("Button_Back"))
            back->GetComponent<engine::Button>()->onClick.AddListener([close = close_] {
                AudioManager::PlayClick();
                close();
            });
    }
    // Pushed on every opening, unlike the listener above, since the back stack needs an entry each
    // time the page is shown.
    utils->PushBackAction(close_);
}

void NewsPage::Fetch() {
    Restful* rest = Restful::Instance();
    // Checked before the overlay goes up, because only the reply takes it down again.
    if (!rest) return;
    LoadingPanel::Show("");
    engine::Ref<GameObject> page = panel;
    engine::Ref<GameObject> row = rowTemplate;
    // The callback holds references to the page and the row template, not to this NewsPage, so it
    // does not depend on the NewsPage object still existing.
    rest->RequestAsync(Define::API_News, JsonValue::Object(), [page, row](const RestfulReply& reply) {
        // Runs before the page is checked, so input comes back even when the page has gone in the
        // meantime.
        LoadingPanel::Close();
        if (page) Fill(page.Get(), row.Get(), reply);
    });
}

}  // namespace MenuItems
