#pragma once
// The screen tests of the engine-alone samples: a sample's scene loaded through the content stand-in on each phone
// screen, for the legibility check of the engine's layout screen test. Test-only.

#include "boot/SceneManager.h"
#include "engine/GameObject.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "ui/framework/controls/UISceneRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace Ruvadi::App::Testing
{

class SampleScreenTest : public Engine::LayoutScreenTest
{
protected:
    // Loads the registered scene `scene` and gives its root ("<scene>Root", which carries the UI scene root), or null
    // with the failure recorded.
    [[nodiscard]] Engine::GameObject* LoadSampleScene(std::string_view scene)
    {
        auto load =
            Runtime->Content().LoadSceneAsync(std::string(Boot::SceneManager::SCENE_PREFIX) + std::string(scene));
        for (int i = 0; i < 10 && !load.IsDone(); ++i)
            Frame();
        EXPECT_EQ(load.Status(), Engine::AsyncOperationStatus::Succeeded) << scene;
        Engine::GameObject* root = Runtime->Find(std::string(scene) + "Root");
        EXPECT_NE(root, nullptr) << scene;
        if (root != nullptr)
            EXPECT_NE(root->GetComponent<UI::Framework::UISceneRoot>(), nullptr) << scene;
        return root;
    }
};

} // namespace Ruvadi::App::Testing
