#pragma once
// A UI manager for the tests of screen controllers: it records what is pushed and each pop, hands out a colour
// configuration the test may fill, and answers the current screen the test sets (none by default). Test-only; main
// thread.

#include "ui/framework/api/ColorConfig.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/tests/QuietUIManager.h"

#include <memory>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Framework::Testing
{

class ScreenRecordingUI final : public QuietUIManager
{
public:
    std::vector<std::shared_ptr<UIScreenData>> Pushed;
    std::vector<bool> Pops; // each Pop's isPlayerExperienceQueue
    Framework::ColorConfig Colors;

    void Pop(bool isPlayerExperienceQueue) override { Pops.push_back(isPlayerExperienceQueue); }
    void Push(std::shared_ptr<UIScreenData> screenData) override { Pushed.push_back(std::move(screenData)); }
    [[nodiscard]] const Framework::ColorConfig* ColorConfig() const override { return &Colors; }
};

} // namespace Ruvadi::UI::Framework::Testing
