#pragma once
// The requirement row of a training view's requirement lists: one requirement of a tier's availability condition as
// a text of the UI table (a skill's level, a faction's or trait's name, a hero's name, a hero's name and level) with
// a success or a fail icon and colour by whether the requirement holds now. A requirement of no known kind hides the
// row, its icons and colour still set. The engine component on the list's row template; its parts are set by the
// template's builder (borrowed, on the row's own object tree). Main thread only.
//
//     auto& row = object.AddComponent<TrainingCharRequirementListItem>();
//     row.SetParts({.Text = &text, .TextRider = &rider, .ConditionSuccessIcon = &tick, .ConditionFailIcon = &cross,
//                   .ConditionSuccessTextColor = green, .ConditionFailTextColor = red});
//     row.Init(requirement);

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/WeakRef.h"
#include "ui/controls/ICharacterRequirementListItem.h"

namespace Ruvadi::Engine
{
class GameObject;
class Text;
} // namespace Ruvadi::Engine
namespace Ruvadi::UI::Framework::Text
{
class CineTextRider;
}

namespace Ruvadi::Progression::Training
{

class TrainingCharRequirementListItem final : public Engine::Component,
                                              public UI::Controls::ICharacterRequirementListItem
{
public:
    static constexpr const char* kSkillLevelKey = "UI.SkillListItem.skill_level_text";
    static constexpr const char* kFactionNameKey = "UI.FactionListItem.faction_name_text";
    static constexpr const char* kTraitNameKey = "UI.TraitListItem.trait_name_text";
    static constexpr const char* kCharacterNameKey = "UI.RosterListItem.ShortSpecific";
    static constexpr const char* kCharacterLevelKey = "UI.CharacterLvlRequirement";

    // The fields the row template gives the component.
    struct Parts
    {
        Engine::Text* Text = nullptr;
        UI::Framework::Text::CineTextRider* TextRider = nullptr;
        Engine::GameObject* ConditionSuccessIcon = nullptr;
        Engine::GameObject* ConditionFailIcon = nullptr;
        Engine::Color ConditionSuccessTextColor;
        Engine::Color ConditionFailTextColor;
    };
    void SetParts(const Parts& parts);

    void Init(const UI::Framework::CharacterRequirementsData::RequirementData& requirement) override;
    [[nodiscard]] Engine::GameObject& GameObject() const override { return Owner(); }

private:
    Engine::WeakRef<Engine::Text> _text;
    Engine::WeakRef<UI::Framework::Text::CineTextRider> _textRider;
    Engine::ObjectRef _conditionSuccessIcon;
    Engine::ObjectRef _conditionFailIcon;
    Engine::Color _conditionSuccessTextColor;
    Engine::Color _conditionFailTextColor;
};

} // namespace Ruvadi::Progression::Training
