#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/utils/BackAction.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

// Message dialogs, one at a time: a one-button message (with an optional
// action on OK) or an OK/Cancel question. Requests from anywhere are queued;
// the dialog is the scene "Message" loaded on top of the open scenes and
// unloaded when it closes, then loaded again for the next request. Every
// button plays the click effect and every dialog takes part in the back
// stack: the back key acts as Cancel, and leaves a message whose OK has an
// action up. Main thread only.
class MessagePanel : public engine::Component {
public:
    struct Data {
        bool isOkCancel = false;
        std::string message;
        std::function<void()> okHandler;
        // Empty keeps the scene's caption.
        std::string okText;
        std::string cancelText;
    };

    static void ShowMessage(const std::string& text, std::function<void()> handler = {}, const std::string& ok = "");
    static void ShowOkCancel(const std::string& text, std::function<void()> handler = {}, const std::string& ok = "",
                             const std::string& cancel = "");
    // Loads the dialog scene when it is the turn of a new dialog.
    static void Show();
    // Closes the dialog on screen and moves to the next request.
    static void Exit();
    // Unloads a dialog on screen and empties the queue.
    static void CloseAll();

    // The queue; element 0 is the dialog on screen or about to be.
    static const std::vector<Data>& dataList() { return dataList_; }
    static bool isShow() { return isShow_; }

    void Start() override;
    // A dialog that goes away with a scene change, without Exit, is dropped
    // (its OK never runs) and the queue goes on over the new scene, so it
    // never stops for good.
    void OnDestroy() override;

private:
    static void SetUpRun();
    static void LoadDialog();
    void SetUp(const Data& data);
    // The button and back actions act once per dialog.
    void Close();

    static inline std::vector<Data> dataList_;
    static inline bool isShow_ = false;
    // The dialog object showing request 0, if any.
    static inline engine::Ref<MessagePanel> dialog_;

    BackAction okAction;
    BackAction cancelAction;
    bool started_ = false;
    bool closed_ = false;
};
