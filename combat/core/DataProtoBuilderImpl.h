#pragma once
// The fight builder's working half, inside the combat library only: the steps of DataProtoBuilder on a record
// the caller owns, failing by BuildError (thrown, caught by Guard at the public entry), so a caller that works on
// a copy leaves nothing half filled. Holds the services of one build and the warnings it met. Main thread.

#include "combat/core/ValueCurveData.h"
#include "core/Result.h"
#include "protocol/combat/Combatcore.msg.h"
#include "protocol/combat/CombatcoreConstants.msg.h"

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::State
{
class IGmtManager;
class IConditionalManager;
class IPlayerManager;
} // namespace Ruvadi::State
namespace Ruvadi::State::Rules
{
class ICharacterData;
}

namespace Ruvadi::Combat::Core
{

class BotData;

// A template or member the build needs is missing or wrong.
class BuildError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class BuilderImpl
{
public:
    using Record = Protos::Gmt::Combat::CombatCoreDataProto;
    using Constants = Protos::Gmt::Combat::CombatConstantsProto;
    using ActorInfo = Protos::Gmt::Combat::CombatCoreDataProto_ActorInfo;
    using Inputs = std::span<const State::Rules::ICharacterData* const>;

    BuilderImpl(const State::IGmtManager& gmt, ValueCurveData curves, State::IPlayerManager* players = nullptr)
        : m_gmt(gmt), m_curves(curves), m_players(players)
    {
    }

    // Runs body; a BuildError, a failed required lookup or any other exception becomes the error result.
    template <class Body> static Ruvadi::Core::Result<void> Guard(Body&& body)
    {
        try
        {
            body();
            return Ruvadi::Core::Result<void>::Ok();
        }
        catch (const std::exception& e)
        {
            return Ruvadi::Core::Result<void>::Fail(Ruvadi::Core::ErrorCode::InvalidInput, e.what());
        }
    }

    void Enemies(Record& record, int playerLevel, const Constants& k, const State::IConditionalManager* conditions,
                 const BotData* bot);
    void Player(Record& record, const Constants& k, Inputs inputs, int healthDam, int shieldDam);
    void StatusEffects(Record& record);
    void ConstantsTargets(Constants& k);
    void Databases(Record& record);

    // Template errors met that did not stop the build (a stat that came out negative or unbounded).
    [[nodiscard]] const std::vector<std::string>& Warnings() const { return m_warnings; }

private:
    using TaskWrapper = Protos::Gmt::Combat::ActionTaskWrapper;
    using TargetWrapper = Protos::Gmt::Combat::ActionTargetWrapper;
    using FilterWrapper = Protos::Gmt::Combat::FilterWrapper;
    using Version = Protos::Gmt::Combat::CombatCoreCharacterVersion;
    using Task = Protos::Gmt::Combat::ActionTask;
    using Wrapper = Protos::Gmt::Combat::CharacterProtoWrapper;
    using Tag = Protos::Gmt::Combat::CharacterVersionTags;

    void ResolveFilter(FilterWrapper& wrapper, int depth);
    [[nodiscard]] Task ActionTaskByName(const std::string& id);
    void TaskTargets(Task& task);
    void OneTarget(TargetWrapper& wrapper, const std::string& where);
    void ResolveTask(Protocol::MessageField<TaskWrapper>* wrapper);
    void RunRecursiveActionAssignment(Protocol::MessageField<TaskWrapper>* tap,
                                      Protocol::MessageField<TaskWrapper>* swipe,
                                      Protocol::MessageField<TaskWrapper>* ab01,
                                      Protocol::MessageField<TaskWrapper>* ab02,
                                      std::vector<Protos::Gmt::Combat::PassiveAbilityWrapper>* passives);
    void ApplyCharacterRefs(ActorInfo& actor, std::size_t index, const std::string& id, std::optional<int> charLevel,
                            const std::vector<const State::Rules::ICharacterData*>* characterData, Tag tag);
    void ApplyActionRefs(ActorInfo& actor, const std::vector<const State::Rules::ICharacterData*>* characterData,
                         std::size_t index, const Constants& k, bool isPlayer, Protos::Gmt::Combat::CombatType type);
    void ProcessCharacterStats(ActorInfo& actor, std::size_t index, const State::Rules::ICharacterData* characterData,
                               const Constants& k, int charLevel, const Task* ab01, bool isPlayer,
                               Protos::Gmt::Combat::CombatType type, const Task* ab02);
    void ApplySynergyBonus(ActorInfo& actor);
    void Warn(std::string text);

    const State::IGmtManager& m_gmt;
    ValueCurveData m_curves;
    State::IPlayerManager* m_players;
    // The filter names open on the way down from the reference being resolved: a name met again is a cycle.
    std::vector<std::string> m_filterPath;
    std::vector<std::string> m_warnings;
};

} // namespace Ruvadi::Combat::Core
