#include "tests/standin-server/ResearchReplies.h"

#include "tests/standin-server/StandinServer.h"

namespace standin {

const std::vector<std::pair<std::string, std::string>>& ResearchReplies() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Neighbouring raw strings join into one body. Backslashes in them are literal, so the
    // news text decodes to the visible characters \r\n, not to a line break.
    static const std::vector<std::pair<std::string, std::string>> replies = {
        {"update",
         R"({"version_word":4,"words":{},"version_sound":2,)"
         R"("sounds":[{"name":"ba1","url":"sound/ba1.mp3"}],"version_game_data":3,)"
         R"("game_datas":["image/apple.png"],"systems":[{"key":"timeout_seconds","value":"45"}],"version_system":5})"},
        {"account/register",
         R"({"access_token":"recorded-access","refresh_token":"recorded-refresh","users":[],)"
         R"("lab_code":"LAB1","lab_name":"晴天實驗室"})"},
        {"account/login",
         R"({"access_token":"recorded-access","refresh_token":"recorded-refresh","users":[],)"
         R"("lab_code":"LAB1","lab_name":"晴天實驗室"})"},
        {"account/enter",
         R"({"maps":[{"id":"m1","name":"晴天小花園","questions":[]}],"question_version":7,)"
         R"("game_datas":[],"systems":[{"key":"notification_train","value":"3"}]})"},
        {"account/logout", R"({})"},
        {"account/delete", R"({})"},
        {"account/lab-code", R"({"code":"LAB1","name":"晴天實驗室"})"},
        {"user/add", R"({"id":"u-101"})"},
        {"user/remove", R"({})"},
        {"user/update-password", R"({})"},
        {"user/sync", R"({"name":"小明","user":{"name":"小明","id":"u-101","money":12}})"},
        {"news", R"({"news":[{"content":"第一行\\r\\n第二行","created_at":1767225600}]})"},
        {"statistic/create", R"({})"},
        {"error", R"({})"},
    };
    return replies;
}

void AddResearchRoutes(StandinServer& server) {
    // The table's paths have no leading slash, so "user/add" is served at "/user/add". A later On
    // for the same path replaces the reply, which lets a test change one answer.
    for (const auto& [path, body] : ResearchReplies()) server.On("/" + path, Route::Json(body));
}

}  // namespace standin
