#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/components/PageReport.h"
#include "app/screens/MenuItems.h"
#include "app/utils/BackAction.h"
#include "app/utils/JsonValue.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Fading;
struct RestfulReply;
namespace engine {
class Button;
class GameObject;
class PagingScrollView;
class InputField;
class Text;
}  // namespace engine

// The home screen, on the scene "Main", the app's first scene. It shows the
// learners as a paging carousel; a learner confirms their 4-digit code on a
// pad, picks a content map and enters the stage map "Stage". Its first
// showing in a run brings the content up to date ("update", then the new
// sound and picture files one after another under the busy overlay) and
// enters: the account screen "Launch" on top without a signed-in account, the
// online entry ("account/enter") with one and a network, the offline entry
// on the stored or built-in content otherwise. Every later showing returns to
// the mode of that entry. The menu holds the news page, the information web
// page, the music switch, the picture help and the account actions: log-in,
// log-out, account deletion and joining a lab by its code.
//
// The screens opened on top of it (the account screen, and those that manage
// learners) hand control back through the statics, which each showing points
// at its own steps.
class MainPanel : public engine::Component {
public:
    // Objects the builder makes and the panel finds by name.
    static constexpr const char* kPanelHome = "Panel_Home";
    static constexpr const char* kPanelMenu = "Panel_Menu";
    static constexpr const char* kPanelExit = "Panel_Exit";
    static constexpr const char* kPanelMask = "Panel_Mask";
    static constexpr const char* kPanelLabCode = "Panel_LabCode";
    static constexpr const char* kPanelPassword = "Panel_Password";
    static constexpr const char* kPanelPasswordID = "Panel_Password_ID";
    static constexpr const char* kPanelMap = "Panel_Map";
    // The carousel under "Panel_Home".
    static constexpr const char* kUserView = "Scroll View";
    // The labels of a learner's name and a map's name in their buttons.
    static constexpr const char* kTextName = "Text_Name";
    static constexpr const char* kMapText = "Text";

    // The scene's fader.
    engine::Ref<Fading> fading;
    // Hidden templates: a carousel page (up to 8 learner buttons), a learner
    // button ("Text_Name", "Panel_Avatar"), a page dot and a map button ("Text").
    engine::Ref<engine::GameObject> userPageTemplate;
    engine::Ref<engine::GameObject> userButtonTemplate;
    engine::Ref<engine::GameObject> pageDotTemplate;
    engine::Ref<engine::GameObject> mapButtonTemplate;
    // The news page ("Button_Back", "Scroll View/Viewport/Content", the clips
    // "page_right_fadein" and "page_right_fadeout"), its title and its row
    // template ("Text_Date", "Text_Content").
    engine::Ref<engine::GameObject> menuSubPanel;
    engine::Ref<engine::Text> menuSubTitleText;
    engine::Ref<engine::GameObject> newsItemTemplate;
    // The learner code pad's four digit labels, in order.
    std::vector<engine::Ref<engine::Text>> passwordTexts;
    // The name label of the learner picked on the carousel.
    static constexpr engine::Color selectColor{255 / 255.0f, 215 / 255.0f, 57 / 255.0f, 1};
    // Learner buttons per carousel page.
    static constexpr int kUsersPerPage = 8;

    // The online entry, the offline entry and the rebuild of the learners'
    // part of the screen, of the showing that started last.
    static inline std::function<void()> enterCB;
    static inline std::function<void()> offlineCB;
    static inline std::function<void()> updateUserCB;
    // Set until the first online or offline entry of the run has completed.
    static inline bool isFirstInit = true;
    // Set once the first news reply of the run has arrived.
    static inline bool isFirstNewsLoad = false;

    // The stored content maps; without any (or unreadable ones), the built-in
    // map, so that content is always there to play.
    static JsonValue StoredMaps();

    // The language set-up of the first showing.
    void Awake() override;
    // The start-up; see the class comment.
    void Start() override;

private:
    void FindPanels();
    void WireControls();
    void OnUpdateReply(const RestfulReply& reply);
    // The entry step after the content update.
    void loginCB();
    // Loads the account screen on top and hides this screen.
    void ShowLaunch();

    // Entries and modes (MainPanelEntry.cpp).
    void Enter();
    void OnEnterReply(const RestfulReply& reply);
    void DownloadAccountPictures(const JsonValue& list);
    void onlineCB();
    void syncUserCB();
    // The learner record a "user/sync" reply is for: the one at the index
    // asked about while it still has the name asked about; none otherwise.
    static JsonValue* RecordAsked(int index, const std::string& name);
    void OnNewsReply(const RestfulReply& reply);
    void Offline();
    void ReturnHome();
    void ShowAccount(const std::string& account, const std::string& labTitle, const std::string& labName);

    // The learners, their codes and the maps (MainPanelLearners.cpp).
    void WireLearnerControls();
    void UpdateUsers();
    void OnUserPage(int page);
    void UserTap(int index, const std::string& name);
    void TypeDigit(int digit);
    void Backspace();
    void ClearCode();
    void ConfirmCode();
    std::string TypedCode() const;
    void initMapItemAction();
    void MapTap(int index, const JsonValue& map);
    void CloseMapPanel();
    void loadStageScene();
    void OnStageSyncReply(const RestfulReply& reply, int index, const std::string& name);
    void enterStage();
    void OpenAccountPad();
    void OnAccountPasswordChanged(const std::string& typed);
    void ConfirmAccountPassword();
    void OpenUserNew();

    // Menu and account actions (MainPanelAccount.cpp).
    void OpenMenu();
    void OpenNews();
    void OpenInfoPage();
    void SwitchMusic();
    void OpenHelp();
    void Login();
    void AskLogout();
    void AskDelete();
    void logoutHandler();
    void JoinLab();
    void OnLabReply(const RestfulReply& reply);
    // The root back action: the exit question.
    void OpenExit();
    // Back to the root of the back stack with the menu and the exit question hidden.
    void CloseOverlays();

    engine::GameObject* Child(const std::string& path) const;
    engine::Text* TextAt(const std::string& path) const;

    engine::Ref<engine::GameObject> panelHome;
    engine::Ref<engine::GameObject> panelMenu;
    engine::Ref<engine::GameObject> panelExit;
    engine::Ref<engine::GameObject> panelMask;
    engine::Ref<engine::GameObject> panelLabCode;
    engine::Ref<engine::GameObject> buttonLogin;
    engine::Ref<engine::GameObject> buttonLogout;
    engine::Ref<engine::GameObject> buttonDelete;
    engine::Ref<engine::Text> textAccount;
    engine::Ref<engine::Text> textID;
    engine::Ref<engine::Text> textLabCodeTitle;
    engine::Ref<engine::Text> textLabCode;
    engine::Ref<engine::InputField> labCodeField;
    BackAction exitAction;
    BackAction exitCloseAction;
    BackAction menuCloseAction;
    MenuItems::NewsPage news_;

    engine::Ref<engine::GameObject> panelPassword;
    engine::Ref<engine::GameObject> panelPasswordID;
    engine::Ref<engine::GameObject> mapPanel;
    engine::Ref<engine::GameObject> mapButtons;
    engine::Ref<engine::GameObject> mapAvatar;
    engine::Ref<engine::PagingScrollView> userView;
    engine::Ref<engine::Button> passwordOk;
    engine::Ref<engine::Button> accountPadOk;
    engine::Ref<engine::InputField> accountPasswordField;
    engine::Ref<engine::Text> selectedName;
    int currentUserIndex = 0;
    PageReport userPages;
    BackAction passwordCloseAction;
    BackAction mapCloseAction;
    BackAction accountPadCloseAction;
};
