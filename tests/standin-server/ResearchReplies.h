#pragma once
#include <string>
#include <utility>
#include <vector>

namespace standin {

class StandinServer;

// A recorded successful reply of the research server for each REST path
// (the path without its leading "/", and the JSON text the server sent).
const std::vector<std::pair<std::string, std::string>>& ResearchReplies();

// Routes every REST path of the research server to its recorded reply.
void AddResearchRoutes(StandinServer& server);

}  // namespace standin
