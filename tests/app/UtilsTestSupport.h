#pragma once
#include <gtest/gtest.h>

#include "app/utils/UtilsHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"

// A headless engine for the app manager tests, with the hooks of other
// subsystems back at their defaults afterwards.
class AppManagerTest : public ::testing::Test {
protected:
    ~AppManagerTest() override {
        UtilsHooks::isLoadingShown = nullptr;
        UtilsHooks::sendRepeatingNotification = nullptr;
        UtilsHooks::isLiveChannelConnected = nullptr;
        UtilsHooks::releaseLiveChannel = nullptr;
        UtilsHooks::handleLog = nullptr;
    }

    static engine::GameObject* ObjectAt(engine::Vector3 position, const std::string& name = "moved") {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform()->SetPosition(position);
        return object;
    }

    engine::testing::Harness h;
};

// A steady time step of 0.25 s: the first frame is stepped before the test
// body, so operations started in it read 0.25 s as the time step.
class QuarterSecondTest : public AppManagerTest {
protected:
    static constexpr double kStep = 0.25;
    void SetUp() override { h.Step(kStep); }
    void Step() { h.Step(kStep); }
};
