#pragma once
// What the tests of the engine-alone samples share: a sample's scene loaded through the content stand-in on each
// phone screen, for the legibility check of the engine's layout screen test, and the sample's lines of a run's log.
// Test-only.

#include "boot/SceneManager.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "ui/framework/controls/UISceneRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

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

// Each captured line that holds `marker`, from the marker on ("controls-sample: frame 2 ..."), in order.
[[nodiscard]] inline std::vector<std::string> SampleLines(const Core::Testing::LogCapture& capture,
                                                          std::string_view marker = "controls-sample: ")
{
    std::vector<std::string> lines;
    for (const auto& line : capture.Lines)
        if (const auto at = line.Text.find(marker); at != std::string::npos)
            lines.push_back(line.Text.substr(at));
    return lines;
}

// The same lines without the marker ("frame 2 ...").
[[nodiscard]] inline std::vector<std::string> SampleLinesAfter(const Core::Testing::LogCapture& capture,
                                                               std::string_view marker = "controls-sample: ")
{
    std::vector<std::string> lines = SampleLines(capture, marker);
    for (auto& line : lines)
        line.erase(0, marker.size());
    return lines;
}

} // namespace Ruvadi::App::Testing
