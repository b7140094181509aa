#pragma once
// The requirement lines of a hero screen (a skill rating, a faction, a trait, a particular hero, a hero level that a
// condition asks for, each with whether it is met now): the record that a character requirements control shows,
// and the element that feature code fills from a game-master condition. Main thread only.
//
//     auto requirements = MakeElement<CharacterRequirementsElement>("requirements", "Mission_Controller");
//     requirements->SetRequirements(mission.UnlockCondition, &hero);   // the lines reach the control next frame

#include "ui/framework/api/IElementData.h"
#include "ui/framework/elements/BaseElement.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Protos::Gmt
{
class ConditionalProto;
}
namespace Ruvadi::State
{
class IExpressionVariableProvider;
}

namespace Ruvadi::UI::Framework
{

// What a requirement line asks of the hero.
enum class RequirementType : std::int32_t
{
    NotSet = 0,
    Skill = 1,
    Faction = 2,
    Trait = 3,
    CharacterId = 4,
    CharacterLevel = 5,
};

class CharacterRequirementsData : public IElementData
{
public:
    // One line: what is required, its name (the skill, faction or trait's enumeration name, or a character id), the
    // figure needed when the requirement has one (decimal), and whether it is met.
    class RequirementData
    {
    public:
        RequirementData(RequirementType requirement, std::string name, std::optional<std::string> value, bool result)
            : m_requirement(requirement), m_name(std::move(name)), m_value(std::move(value)), m_result(result)
        {
        }

        [[nodiscard]] RequirementType Requirement() const { return m_requirement; }
        [[nodiscard]] const std::string& Name() const { return m_name; }
        [[nodiscard]] const std::optional<std::string>& Value() const { return m_value; }
        [[nodiscard]] bool Result() const { return m_result; }
        void SetResult(bool result) { m_result = result; }

        friend bool operator==(const RequirementData&, const RequirementData&) = default;

    private:
        RequirementType m_requirement = RequirementType::NotSet;
        std::string m_name;
        std::optional<std::string> m_value;
        bool m_result = false;
    };
    using RequirementList = std::vector<RequirementData>;

    CharacterRequirementsData() = default;
    explicit CharacterRequirementsData(std::string elementId) : m_elementId(std::move(elementId)) {}

    // The element's own id (not its controller's).
    [[nodiscard]] const std::string& ElementId() const { return m_elementId; }

private:
    std::string m_elementId;

public:
    bool IsActive = true;
    // Shared by the copies of the record; the element puts a new list in place rather than changing this one.
    std::shared_ptr<const RequirementList> Requirements = std::make_shared<const RequirementList>();
};

class ICharacterRequirementsElement
{
public:
    virtual ~ICharacterRequirementsElement() = default;

    [[nodiscard]] virtual bool Visible() const = 0;
    virtual void SetActive(bool active) = 0;
    // The lines the condition gives (ConditionalRequirementHelper) replace the record's lines. The provider answers
    // the condition's variables and names the hero in question; it may be null for conditions that read none.
    virtual void SetRequirements(const Protos::Gmt::ConditionalProto& conditionalProto,
                                 const State::IExpressionVariableProvider* expressionVariableProvider) = 0;
};

class CharacterRequirementsElement final : public BaseElement<CharacterRequirementsData>,
                                           public ICharacterRequirementsElement
{
public:
    CharacterRequirementsElement(ElementKey key, std::string id, std::string controllerId);

    [[nodiscard]] bool Visible() const override { return _data.IsActive; }
    void SetActive(bool active) override;
    void SetRequirements(const Protos::Gmt::ConditionalProto& conditionalProto,
                         const State::IExpressionVariableProvider* expressionVariableProvider) override;
};

} // namespace Ruvadi::UI::Framework
