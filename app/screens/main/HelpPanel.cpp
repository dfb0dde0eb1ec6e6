/*
 * Fills a paging view with the pictures of one help set and offers two ways out. Open stores the
 * set before it loads the scene, because Start reads it to copy one page per picture, with AddPage
 * placing the finger. The paging view then reports page changes to OnPage, which swaps the text.
 * Both buttons and the back stack end in Leave, which decides whether the opener's callback runs.
 */
#include "app/screens/main/HelpPanel.h"

#include <map>

#include "app/screens/ScreenParts.h"
#include "app/utils/AudioManager.h"
#include "app/utils/Define.h"
#include "app/utils/LanguageService.h"
#include "app/utils/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/sdl/ImageSprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/Text.h"

const std::vector<HelpPanel::Finger>& HelpPanel::Fingers(const std::string& set) {
    static const std::map<std::string, std::vector<Finger>> kTables = {
        {"id", {{-411.2f, 259.4f, 1, 0}, {-333.46f, 259.4f, 1, 0}, {-206.1f, -312.4f, 1, 0}, {399.7f, 44.1f, 1, 0}}},
        {"user",
         {{-491, 270.7f, 1, 0},    {167.9f, 312.2f, 2, 0},   {261.6f, 270.4f, 1, 0},  {352.74f, 270.4f, 1, 0},
          {435.1f, 270.4f, 1, 0},  {511.6f, 270.4f, 1, 0},   {17.7f, -337.3f, 1, 45}, {295.9f, -122.7f, 1, 0},
          {165.9f, -337.3f, 1, 45}, {-399, 270, 1, 0},       {359.9f, 335.2f, 2, 0},  {383.9f, 91.2f, 1, 0},
          {-25.2f, -338, 1, 45},   {191.1f, -338, 1, 45},    {165.9f, -338, 1, 45}}},
        {"learn", {{0, 0, 0, 0}, {243.8f, 54.1f, 1, 0}}},
    };
    static const std::vector<Finger> kNone;
    auto found = kTables.find(set);
    return found != kTables.end() ? found->second : kNone;
}

void HelpPanel::Open(const std::string& set) {
    type = set;
    ScreenParts::LoadOnTop(Define::SCENE_HELP, "HelpPanel");
}

engine::SpriteRef HelpPanel::Picture(const std::string& set, int page) {
    // Straight from the resources: a lookup with a placeholder would never
    // miss, and the pages run up to the first missing picture.
    return engine::ImageSprites::FromResource("Helps/help_" + set + "_" + std::to_string(page));
}

void HelpPanel::Start() {
    Utils* utils = Utils::Instance();
    engine::Transform* viewObject = transform()->Find("Scroll View");
    view_ = viewObject ? viewObject->GetComponent<engine::PagingScrollView>() : nullptr;
    engine::PagingScrollView* view = view_.Get();
    if (!utils || !view || !view->content || !helpPageTemplate) {
        engine::Log::Error("HelpPanel: the scene lacks its paging view or page template");
        return;
    }
    // Pages are counted from 1 without gaps: if picture 3 is missing, pages 1 and 2 are built and
    // picture 4 is not looked for.
    int pages = 0;
    while (engine::SpriteRef picture = Picture(type, pages + 1)) AddPage(picture, ++pages);
    if (pages == 0) engine::Log::Warning("HelpPanel: the help set \"" + type + "\" has no pictures");
    PageReport::SetDots(*view, pageDotTemplate.Get(), pages);
    pages_.Reset(pages);
    // The callbacks below hold a reference that they test on each run, since they may be called
    // when the panel is gone.
    engine::Ref<HelpPanel> self(this);
    view->pageCallback = [self](int page) {
        if (HelpPanel* panel = self.Get()) panel->OnPage(page);
    };
    // The page copies were added in this same call, so the layout is worked out now, before Reload
    // uses them.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(view->content.Get());
    view->Reload();

    startAction_ = utils->CreateBackAction([self] {
        if (HelpPanel* panel = self.Get()) panel->Leave(true);
    });
    backAction_ = utils->CreateBackAction([self] {
        if (HelpPanel* panel = self.Get()) panel->Leave(false);
    });
    for (auto [path, action] : {std::pair{"Button_Start", &startAction_}, std::pair{"Button_Back", &backAction_}})
        if (engine::Transform* button = transform()->Find(path))
            button->GetComponent<engine::Button>()->onClick.AddListener([action = *action] { action(); });
    // The back stack gets the same action as Button_Back, so a step back also leaves without
    // running finalCB.
    utils->PushBackAction(backAction_);
}

void HelpPanel::AddPage(const engine::SpriteRef& picture, int page) {
    engine::GameObject* copy = ScreenParts::Copy(helpPageTemplate, view_->content.Get(), page);
    copy->transform()->localPosition = {0, 0, 0};
    if (auto* image = copy->GetComponent<engine::Image>()) image->sprite = picture;
    const std::vector<Finger>& fingers = Fingers(type);
    // Pages beyond the table stay without a finger: "learn" has two rows, so a page 3 would end
    // here, while its page 1 ends below because its row says finger 0.
    if (page > static_cast<int>(fingers.size())) return;
    const Finger& row = fingers[page - 1];
    engine::GameObject* finger = copy->FindChild("Image");
    auto* image = finger ? finger->GetComponent<engine::Image>() : nullptr;
    if (row.finger <= 0 || row.finger > static_cast<int>(fingerSprites.size()) || !image) return;
    finger->SetActive(true);
    // Finger numbers start at 1 and the sprite array at 0, so finger 2 takes entry 1.
    image->sprite = fingerSprites[row.finger - 1];
    image->SetNativeSize();
    engine::Transform* t = finger->transform();
    t->localEulerAngles = {t->localEulerAngles.x, t->localEulerAngles.y, row.rotation};
    t->localPosition = {row.x, row.y, t->localPosition.z};
}

void HelpPanel::OnPage(int page) {
    engine::PagingScrollView* view = view_.Get();
    if (!view || !pages_.Report(*view, page)) return;
    // The view counts pages from 0 and the text keys count from 1: page 0 of the set "id" shows
    // the text "help_id_1".
    if (engine::Text* info = infoText.Get())
        info->text = Language::LanguageService::Text("help_" + type + "_" + std::to_string(page + 1));
}

void HelpPanel::Leave(bool start) {
    AudioManager::PlayClick();
    engine::SceneManager::UnloadSceneAsync(Define::SCENE_HELP);
    // Taken out and cleared before it runs, because finalCB is static and would outlive this
    // panel. A callback that opens another help can then set a new one without having it wiped
    // here.
    std::function<void()> done = std::move(finalCB);
    finalCB = nullptr;
    if (start && done) done();
}
