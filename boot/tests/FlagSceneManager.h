#pragma once
// A scene manager that loads nothing and answers IsBusy from a flag the test sets. Test-only.

#include "boot/ISceneManager.h"

#include <string_view>

namespace Ruvadi::Boot::Testing
{

class FlagSceneManager final : public ISceneManager
{
public:
    void Load(SceneLoadData) override {}
    [[nodiscard]] bool IsSceneActive(std::string_view) const override { return false; }
    void HideLoadingScreen() override {}
    void ActivateLoadedScene(std::string_view) override {}
    void LoadSceneAdditively(std::string_view) override {}
    void UnloadBootScene() override {}
    [[nodiscard]] bool IsBusy() const override { return Busy; }

    bool Busy = false;
};

} // namespace Ruvadi::Boot::Testing
