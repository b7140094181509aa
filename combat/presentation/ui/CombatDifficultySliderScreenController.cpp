/*
 * Rates the active fight and shows the result by switching one of five rects on and the others
 * off. The constructor makes the rects and subscribes to three channels, whose handlers ignore the
 * event's contents and run UpdateDifficulty. That method reads the fight afresh from the visuals
 * manager, so no grade is stored between calls. The grade goes to the rects, to the road observer
 * if there is one, and back to the caller.
 */
#include "combat/presentation/ui/CombatDifficultySliderScreenController.h"

#include "combat/presentation/api/EncounterEvents.h"
#include "combat/presentation/api/ICombatVisualsManager.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/ui/ILoadoutRoadObserver.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "ui/framework/api/EvtConsumableUsed.h"
#include "ui/framework/elements/RectElement.h"

#include <string>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace F = UI::Framework;
using Ruvadi::Core::StaticCh;
using Self = CombatDifficultySliderScreenController;

} // namespace

Self::CombatDifficultySliderScreenController() : BaseController(kId)
{
    // Slot i is the rect shown for the grade whose integer value is i. The rects are made before
    // the subscriptions, so a handler finds all five in place.
    for (int i = 0; i < kGradeCount; ++i)
        m_gradeRects[i] = F::MakeElement<F::RectElement>(kGradeRects[i], std::string(kId), false);
    _subscriptions.Move(StaticCh<EvtStartCombatCharacterSelect>::Subscribe([this](const EvtStartCombatCharacterSelect&)
                                                                           { (void)UpdateDifficulty(); }));
    _subscriptions.Move(StaticCh<EvtCharacterDataUpdated>::Subscribe([this](const EvtCharacterDataUpdated&)
                                                                     { (void)UpdateDifficulty(); }));
    _subscriptions.Move(
        StaticCh<F::EvtConsumableUsed>::Subscribe([this](const F::EvtConsumableUsed&) { (void)UpdateDifficulty(); }));
}

Self::~CombatDifficultySliderScreenController() = default;

F::FieldElementList Self::FieldElements() const
{
    return {m_gradeRects.begin(), m_gradeRects.end()};
}

std::string_view Self::GradeName(CombatDifficulty grade)
{
    switch (grade)
    {
    case CombatDifficulty::VERY_EASY:
        return "VERY_EASY";
    case CombatDifficulty::EASY:
        return "EASY";
    case CombatDifficulty::NORMAL:
        return "NORMAL";
    case CombatDifficulty::HARD:
        return "HARD";
    case CombatDifficulty::VERY_HARD:
        return "VERY_HARD";
    }
    return {};
}

std::optional<Self::CombatDifficulty> Self::UpdateDifficulty()
{
    // Without a visuals manager there is no fight being prepared.
    const auto* visuals = Ruvadi::Core::Singleton<ICombatVisualsManager>::Get();
    // A missing manager and a missing fight both end as null here, and returning before the loop
    // leaves the rects as they were.
    const auto fight = visuals != nullptr ? visuals->ActiveCombatData() : nullptr;
    if (fight == nullptr)
        return std::nullopt;
    const auto grade = CombatHelper::GetCombatDifficultyFromCcod(*fight);
    const auto index = static_cast<int>(grade);
    // Index 3, for example, turns on slot 3 and turns off 0, 1, 2 and 4.
    for (int i = 0; i < kGradeCount; ++i)
        m_gradeRects[i]->SetActive(i == index, false);
    // The observer is told on every successful update, even when the grade is unchanged.
    if (auto* road = LoadoutRoad::Observer())
        road->OnDifficulty(GradeName(grade));
    return grade;
}

} // namespace Ruvadi::Combat::Presentation
