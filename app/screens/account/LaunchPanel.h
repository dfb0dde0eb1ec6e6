#pragma once
#include <string>

#include "app/screens/SlidingPage.h"
#include "app/utils/BackAction.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Fading;
struct RestfulReply;
class JsonValue;
namespace engine {
class GameObject;
class InputField;
}  // namespace engine

// The account screen, on the scene "Launch" over the home screen: sign in to
// an account of the research server, register a new one (optionally joining a
// lab by its code), or go on offline. A sign-in or registration stores the
// account, its tokens and the password's check value (never the password),
// replaces the local learners by the server's, closes the screen and runs the
// home screen's online entry; the offline button closes it and runs the
// offline entry. Its three pages slide in and out; each back action returns
// one page, and on the log-in page it asks whether to quit.
class LaunchPanel : public engine::Component {
public:
    static constexpr const char* kPanelLogin = "Panel_Login";
    static constexpr const char* kPanelRegister = "Panel_Register";
    static constexpr const char* kPanelPrivacy = "Panel_Privacy";

    // The scene's fader; it fades the scene in by itself.
    engine::Ref<Fading> fading;

    void Start() override;

private:
    using Page = SlidingPage;
    Page FindPage(const char* name);
    engine::InputField* FieldOn(const Page& page, const char* name);
    void Wire(const Page& page, const char* button, void (LaunchPanel::*action)());

    void Login();
    void OnLoginReply(const RestfulReply& reply, const std::string& account, const std::string& password);
    void OpenRegister();
    void OpenPrivacy();
    void Register();
    void OnRegisterReply(const RestfulReply& reply, const std::string& account, const std::string& password,
                         const std::string& labCode);
    void Offline();
    void AskExit();
    // The reply signs an account in: the server took the request and sent both tokens.
    static bool SignsIn(const RestfulReply& reply);
    // A failed sign-in or registration: the overlay closes, the reason shows, the page stays.
    static void Fail(const RestfulReply& reply);
    // Stores the account, its tokens and the check value of its password.
    static void StoreAccount(const JsonValue& reply, const std::string& account, const std::string& password);
    // Replaces the local learners by the reply's; whether it carried any.
    static bool TakeUsers(const JsonValue& reply);
    // Closes the screen and runs the home screen's online entry.
    void Leave();

    Page login;
    Page registration;
    Page privacy;
    engine::Ref<engine::InputField> loginAccount;
    engine::Ref<engine::InputField> loginPassword;
    engine::Ref<engine::InputField> registerAccount;
    engine::Ref<engine::InputField> registerPassword;
    engine::Ref<engine::InputField> registerPasswordCheck;
    engine::Ref<engine::InputField> registerLabCode;
    BackAction loginBack;
    BackAction registerBack;
    BackAction privacyBack;

    bool isPrivacyAgree = false;
    int userCount = 0;
    bool hasNewOfflineUser = false;
};
