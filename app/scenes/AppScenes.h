#pragma once

// Every scene the app builds, registered under its name in one place.
namespace AppScenes {
void RegisterAll();
}
