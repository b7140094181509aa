#pragma once
// The character info screen on the app's road (--char-info HERO). After the landing it opens "charinfo" on the
// hero as the roster screen does (the push, the roster's unlocked-first list, the current character) and, once the
// screen's three hero models are ready, prints
//
//     charinfo: Vexa level 3, shards 4/10, neighbours Tamsin | Orrin
//
// A hero the roster does not list, or models that are not all ready within kGiveUpAfterFrames, fail the step. A
// component on a persistent object, a step of the run's RoadSteps until its line is printed. Main thread only.

#include "app/common/AppOptions.h"
#include "core/ChList.h"
#include "roads/base/Road.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}
namespace Ruvadi::Avatar::UI
{
class CharacterInfoScreenController;
}

namespace Ruvadi::App
{

class CharInfoRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "charinfo";
    static constexpr std::int64_t kGiveUpAfterFrames = 900;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);
    // The screen's controller while "charinfo" is the current screen; else null.
    [[nodiscard]] static const Avatar::UI::CharacterInfoScreenController* ShownScreen();
    [[nodiscard]] static std::string ReadyLine(const Avatar::UI::CharacterInfoScreenController& screen);

    CharInfoRoad() : Road(kStep) {}

    void LateUpdate() override;

protected:
    void OnDestroy() override { m_listening.Dispose(); }

private:
    enum class Step
    {
        WaitForLanding,
        WaitForModels,
    };
    void Open();

    std::string m_hero;
    Step m_step = Step::WaitForLanding;
    bool m_modelsReady = false;
    std::int64_t m_openedAtFrame = 0;
    Core::ChList m_listening;
};

} // namespace Ruvadi::App
