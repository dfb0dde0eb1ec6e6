/*
 * Tells whether some network can be reached, and supplies an identifier that is made on first
 * need, kept in the settings store and read back by later calls.
 */
#include "app/utils/Define.h"
#include "app/utils/Utils.h"
#include "engine/core/Guid.h"
#include "engine/platform/Network.h"
#include "engine/store/SettingsStore.h"

bool Utils::IsNetwork() {
    return engine::Network::internetReachability() != engine::NetworkReachability::NotReachable;
}

std::string Utils::GetUUID() {
    auto settings = engine::SettingsStore::Current();
    std::string id = settings->GetString(Define::PP_UUID);
    if (id.empty()) {
        id = engine::Guid::NewGuid().ToString();
        settings->SetString(Define::PP_UUID, id);
    }
    return id;
}
