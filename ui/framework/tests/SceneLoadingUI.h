#pragma once
// A UI manager for the tests of the services that push screens and wait for their scenes: it records each push,
// runs the pushed screens' load step when the test says (or inside each push), keeps the current feature and runs
// a delayed action at once. Test-only; main thread.

#include "core/LogGroup.h"
#include "state/api/FeatureState.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/tests/QuietUIManager.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Framework::Testing
{

// The current screen is the last one pushed; the records stay in Pushed when a screen is popped.
class SceneLoadingUI final : public QuietUIManager
{
public:
    std::vector<std::shared_ptr<UIScreenData>> Pushed;
    std::vector<std::string> Popped; // the screen on top at each pop
    State::FeatureState Feature = State::FeatureState::Map;
    // Each push loads inside the push, as a scene manager does whose scenes are all up already.
    bool LoadOnPush = false;

    // Runs the load step of every pushed record not loaded yet, as the scene manager would.
    void LoadAll()
    {
        static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.scene_loading_ui", Core::LogLevel::Error);
        for (; m_loaded < Pushed.size(); ++m_loaded)
            if (Pushed[m_loaded]->SceneLoadData())
                Pushed[m_loaded]->SceneLoadData()->OnLoaded.RunAll(s_log, "test load");
    }

    void Push(std::shared_ptr<UIScreenData> screenData) override
    {
        Pushed.push_back(std::move(screenData));
        if (LoadOnPush)
            LoadAll();
    }
    void Pop(bool) override { Popped.push_back(Pushed.empty() ? std::string() : Pushed.back()->ScreenId()); }
    [[nodiscard]] std::shared_ptr<UIScreenData> CurrScreen() const override
    {
        return Pushed.empty() ? nullptr : Pushed.back();
    }
    void SetCurrentFeature(State::FeatureState feature) override { Feature = feature; }
    [[nodiscard]] State::FeatureState GetCurrentFeature() const override { return Feature; }
    void InvokeActionOnUIControlOnDelay(int, std::function<void()> callback) override { callback(); }

private:
    std::size_t m_loaded = 0;
};

} // namespace Ruvadi::UI::Framework::Testing
