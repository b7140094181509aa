#pragma once
// The text sample on the app's road. With --text-sample, once the game has landed, it lays an overlay canvas of its
// own over the screen (sorting order 2000; it stays until the run ends) with three texts in the game's fonts: a text
// rider of the table UI showing "sample.title", and two rich texts the combat string assembler writes, an ability at
// level 2 and an equipable at level 3 compared with itself at level 1. It prints `text-sample: rider
// UI.sample.title -> "SHOWN"` once the rider has shown its text, then `text-sample: ability ID level 2 -> "TEXT"` and
// `text-sample: compare ID 3/1 -> TEXT`. A component on a persistent object, a step of the run's RoadSteps until its
// lines are printed. Main thread only.
//
//     TextSampleRoad::Attach(runtime, options);   // after the boot methods ran

#include "app/common/AppOptions.h"
#include "engine/WeakRef.h"
#include "roads/base/Road.h"

#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
class Text;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Framework::Text
{
class TextRider;
}

namespace Ruvadi::App
{

class TextSampleRoad final : public Road
{
public:
    // Its step in the run's RoadSteps while its lines are pending.
    static constexpr std::string_view kStep = "text sample";
    static constexpr std::string_view kAbility = "CCOA_SampleStrike";
    static constexpr int kAbilityLevel = 2;
    static constexpr std::string_view kEquipable = "CCOEQ_SampleBlade";
    static constexpr int kEquipableLevel = 3;
    static constexpr int kComparedLevel = 1;
    static constexpr int kSortingOrder = 2000;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    TextSampleRoad() : Road(kStep) {}

    void LateUpdate() override;

private:
    enum class Step
    {
        WaitForLanding,
        WaitForRider,
    };

    void Build();
    // The assembler's lines; false when one of its texts did not resolve.
    [[nodiscard]] bool PrintAssembled();

    Step m_step = Step::WaitForLanding;
    Engine::WeakRef<UI::Framework::Text::TextRider> m_rider;
    Engine::WeakRef<Engine::Text> m_ability;
    Engine::WeakRef<Engine::Text> m_compare;
};

} // namespace Ruvadi::App
