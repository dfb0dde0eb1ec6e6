#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "app/utils/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

// Base of every app-wide manager: Instance() finds the one object of type T in
// the loaded scenes, or makes it as a persistent object that survives scene
// changes. Once the persistent manager has been destroyed (the app is ending),
// Instance() returns nothing for the rest of the run.
//
// A manager placed in a scene is used as it is (not made persistent); when
// that scene goes away, the next Instance() finds or makes another, since only
// the loss of a persistent manager means the app is ending.
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        EnsureResetAtEngineEnd();
        if (applicationIsQuitting) {
            engine::Log::Warning("[Singleton] Instance '" + TypeName<T>() +
                                 "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard guard(_lock);
        if (T* existing = _instance.Get()) return existing;

        std::vector<T*> found = FindLoaded();
        _instance = found.empty() ? nullptr : found.front();
        if (found.size() > 1) {
            engine::Log::Error(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                "Reopenning the scene might fix it.");
            return _instance.Get();
        }
        if (found.empty()) {
            engine::GameObject* object = engine::GameObject::Create("(singleton) " + TypeName<T>());
            if (!object) return nullptr;
            engine::GameObject::DontDestroyOnLoad(object);
            _instance = object->AddComponent<T>();
            engine::Log::Info("[Singleton] " + TypeName<T>() + " is needed, so '" + object->name() +
                              "' was made to last across scenes.");
        } else {
            engine::Log::Info("[Singleton] Using instance already created: " + found.front()->name());
        }
        return _instance.Get();
    }

    // Whether the persistent manager of this type has been destroyed in this run.
    static bool IsQuitting() { return applicationIsQuitting; }

    void OnDestroy() override {
        engine::Engine* engine = engine::Engine::Current();
        if (engine && gameObject()->scene() == engine->persistentScene()) {
            EnsureResetAtEngineEnd();
            applicationIsQuitting = true;
        }
    }

private:
    static std::vector<T*> FindLoaded() { return engine::FindObjectsOfType<T>(); }

    // The instance and the quitting flag belong to one engine's run.
    static void EnsureResetAtEngineEnd() {
        static std::once_flag once;
        std::call_once(once, [] {
            engine::Engine::AddShutdownHook([] {
                std::lock_guard guard(_lock);
                _instance = nullptr;
                applicationIsQuitting = false;
            });
        });
    }

    static inline engine::Ref<T> _instance;
    static inline std::recursive_mutex _lock;
    static inline std::atomic<bool> applicationIsQuitting{false};
};
