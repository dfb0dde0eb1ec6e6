#pragma once
#include <array>
#include <string>

// The app's static configuration: server addresses, folders, resource paths,
// server paths, scene names and settings keys.
//
// The server host is a build setting (ZG_SERVER_HOST) that the environment
// variable ZG_SERVER_HOST overrides at run time, so tests and a local server
// can point the app at loopback. The addresses and folders derived from the
// host, the data folder and the platform are read when asked for.
struct Define {
    // Server. The IPv4 and IPv6 variants are equal.
    static std::string HOST();
    static std::string HOST_IPV6() { return HOST(); }
    static inline const std::string RESTFUL_POST = "8100";
    static inline const std::string WEBSOCKET_PORT = "8010";
    static std::string RESTFUL_URL_IPV4();
    static std::string RESTFUL_URL_IPV6() { return RESTFUL_URL_IPV4(); }
    static std::string WEBSOCKET_URL_IPV4();
    static std::string WEBSOCKET_URL_IPV6() { return WEBSOCKET_URL_IPV4(); }
    static std::string FILE_URL_IPV4();
    static std::string FILE_URL_IPV6() { return FILE_URL_IPV4(); }
    static std::string RESTFUL_URL() { return RESTFUL_URL_IPV4(); }
    static std::string WEBSOCKET_URL() { return WEBSOCKET_URL_IPV4(); }
    static std::string FILE_URL() { return FILE_URL_IPV4(); }
    static constexpr int DOWNLOAD_TIMEOUT = 30;

    // App.
    static std::string VERSION_CLIENT();

    // Files: the download folder in the app's data folder, and its sound folder.
    static std::string DOWNLOAD_PATH();
    static std::string SOUND_PATH() { return DOWNLOAD_PATH() + "sound/"; }

    // Resources.
    enum class Sound { Click = 0, Right = 1, Wrong = 2, End = 3, Medal = 4 };
    enum class Music { Main = 0 };
    static inline const std::array<std::string, 5> soundFiles = {
        "Sounds/click", "Sounds/Game/correct", "Sounds/Game/incorrect", "Sounds/Game/win", "Sounds/medal"};
    static inline const std::array<std::string, 1> musicFiles = {"Sounds/tunewell-sunny"};

    // Server paths.
    static inline const std::string API_Error = "error";
    static inline const std::string API_Update = "update";
    static inline const std::string API_Register = "account/register";
    static inline const std::string API_Login = "account/login";
    static inline const std::string API_Logout = "account/logout";
    static inline const std::string API_Enter = "account/enter";
    static inline const std::string API_LabCode = "account/lab-code";
    static inline const std::string API_Delete = "account/delete";
    static inline const std::string API_Check = "account/check";
    static inline const std::string API_UserAdd = "user/add";
    static inline const std::string API_UserRemove = "user/remove";
    static inline const std::string API_UserUpdatePassword = "user/update-password";
    static inline const std::string API_UserSync = "user/sync";
    static inline const std::string API_News = "news";
    static inline const std::string API_Statistic_Create = "statistic/create";

    // Live-channel message names.
    static inline const std::string Channel_S2C_Message = "S2C_Message";
    static inline const std::string Channel_S2C_Error = "S2C_Error";
    static inline const std::string Channel_S2C_Kick = "S2C_Kick";

    // Scene names; a mini-game's scene is "Game_" + its code.
    static inline const std::string SCENE_LOADING = "Loading";
    static inline const std::string SCENE_MESSAGE = "Message";
    static inline const std::string SCENE_LAUNCH = "Launch";
    static inline const std::string SCENE_MAIN = "Main";
    static inline const std::string SCENE_USER_NEW = "UserNew";
    static inline const std::string SCENE_USER_MANAGER = "UserManager";
    static inline const std::string SCENE_HELP = "Help";
    static inline const std::string SCENE_STAGE = "Stage";
    static inline const std::string SCENE_FINISH = "Finish";
    static inline const std::string SCENE_AVATAR = "Avatar";
    static inline const std::string SCENE_SHOP = "Shop";
    static inline const std::string SCENE_MEDAL = "Medal";
    static inline const std::string SCENE_CARD = "Card";
    static inline const std::string SCENE_LEARNINFO = "LearnInfo";
    static inline const std::string SCENE_GAME = "Game";

    // Settings keys.
    static inline const std::string PP_UUID = "pp_uuid";
    static inline const std::string PP_Language = "pp_language";
    static inline const std::string PP_Sound = "pp_sound";
    static inline const std::string PP_Music = "pp_music";
    static inline const std::string PP_GameData = "pp_game_data";
    static inline const std::string PP_VersionWord = "pp_version_word";
    static inline const std::string PP_VersionSound = "pp_version_sound";
    static inline const std::string PP_VersionGameData = "pp_version_game_data";
    static inline const std::string PP_VersionSystem = "pp_version_system";
    static inline const std::string PP_WordData = "pp_word_data";
    static inline const std::string PP_System = "pp_system";
    static inline const std::string PP_Maps = "pp_maps";
    static inline const std::string PP_QuestionVersion = "pp_question_version";
    // The signed-in account's own picture list and server values: the prefix + the account name.
    static inline const std::string PP_GameDataOf = "pp_game_data_";
    static inline const std::string PP_SystemOf = "pp_system_";
    static inline const std::string PP_Privacy = "pp_privacy";

    static constexpr bool DEBUG = false;
};
