#pragma once
// The fight builder's working half, inside the combat library only: the steps of DataProtoBuilder and
// FightAssembly on a record the caller owns. Holds the services of one build and the warnings it met. Main thread.
//
// Failure contract. A step meets bad template data (a template that is missing or of another kind, a member the
// build needs that is absent, a filter chain that loops or runs too deep, an index past a list) by throwing: its
// own BuildError, or the store's StateNotFoundError from IGmtManager::Get (absent, or of another kind). Nothing
// inside the builder catches (BotData::Create, which the enemy step calls, is an entry of its own that answers
// with a Result; the step throws its error on as a BuildError). The one catch is Guard, and only the public
// entries call it (each operation of DataProtoBuilder and FightAssembly::Build), each on a record of its own, so a
// failed build leaves nothing half filled and its caller gets the reason as a Result; no exception leaves the
// builder. The builder is recursive (filters inside filters, tasks inside passives inside versions) and reads
// some twenty templates through the store's throwing lookup, so a value threaded through every step would double
// each one; a step that fails has nothing to undo, which is what makes the one boundary safe.

#include "combat/core/ValueCurveData.h"
#include "core/Result.h"
#include "protocol/combat/Combatcore.msg.h"
#include "protocol/combat/CombatcoreConstants.msg.h"
#include "protocol/heroes/HeroAttributes.msg.h"

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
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

// One character's figures on the way to its stats: the modifiers of its template blocks, then its gear and its
// pre-combat consumables on top. Hp, Shield, Attack, Ranged and Defense are factors, stored in percent (1.25 as
// 125); the others are stored as they are, the chances and amounts on top of the constants' base values.
struct CharacterStatFigures
{
    float Hp = 0;
    float Shield = 0;
    float Attack = 0;
    float Ranged = 0;
    float Defense = 0;
    float Ab1Bonus = 0;
    float Ab2Bonus = 0;
    float Crit = 0;
    float CritAmount = 0;
    float Dodge = 0;
    float BlockChance = 0;
    float BlockAmount = 0;
    float Pierce = 0;
    int Ab1Max = 0;
    int Ab1Start = 0;
    int Ab2Max = 0;
    int Ab2Start = 0;
    // What the pre-combat consumables add to the two meters.
    float CharEnergyBoost = 0;
    float ObEnergyBoost = 0;
    // The gear attributes apply: a player character with an avatar block of its own.
    bool TakesGear = false;
};

// A template or member the build needs is missing or wrong; thrown inside the builder only, caught by Guard.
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

    BuilderImpl(const State::IGmtManager& gmt, ValueCurveData curves) : m_gmt(gmt), m_curves(curves) {}

    // The one rule for where a player character's gear attribute points come from: the registered player
    // manager's answer when one is registered (its "none" is no points: the character data is not asked), else
    // the character data's (none when it holds none or there is no character data). registered is the slot's
    // content (Singleton<IPlayerManager>::Get()), given here so the rule can be read apart from the slot.
    [[nodiscard]] static std::optional<Protos::Gmt::HeroAttributesProto>
    GearAttributePoints(State::IPlayerManager* registered, const State::Rules::ICharacterData* characterData);

    // Whose side a character fights on, which decides the blocks its stats come from.
    enum class ActorSide
    {
        Player,
        Enemy,
    };

    // The builder's one catch (see the failure contract above): runs body; a BuildError, a failed lookup of the
    // store or any other exception (an allocation that failed) becomes the error result with its text.
    template <class Body> [[nodiscard]] static Ruvadi::Core::Result<void> Guard(Body&& body)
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
        catch (...)
        {
            return Ruvadi::Core::Result<void>::Fail(Ruvadi::Core::ErrorCode::InvalidInput,
                                                    "the fight build failed: unknown exception");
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
    // The nodes this builder has resolved so far (DataProtoBuilder::kMaxBuildNodes bounds them).
    [[nodiscard]] std::int64_t Nodes() const { return m_nodes; }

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
                         std::size_t index, const Constants& k, ActorSide side, Protos::Gmt::Combat::CombatType type);
    // The 26 stats and the boosts of the character at index of actor; ab01 and ab02 are its resolved abilities
    // (none: it has no such ability), characterData the player's or a bot's choices for it (none: an enemy's).
    void ProcessCharacterStats(ActorInfo& actor, std::size_t index, const State::Rules::ICharacterData* characterData,
                               const Constants& k, const Task* ab01, const Task* ab02, ActorSide side,
                               Protos::Gmt::Combat::CombatType type);
    // The template blocks' figures: an enemy NPC reads its own block (a boss template replaces its four main
    // figures), every other character its own avatar block or else the lead's; players fill both meters.
    [[nodiscard]] CharacterStatFigures TemplateFigures(const ActorInfo& actor, const Wrapper& wrapper,
                                                       const Version& own, const std::string& who, const Constants& k,
                                                       const Task* ab01, const Task* ab02, ActorSide side,
                                                       Protos::Gmt::Combat::CombatType type) const;
    // The avatar block of the lead (the actor's first character) in its version with the tag wrapper names.
    [[nodiscard]] const Protos::Gmt::Combat::AvatarVersion&
    LeadAvatarBlock(const ActorInfo& actor, const Wrapper& wrapper, const std::string& who) const;
    // Adds the player's gear attribute points (GearAttributePoints, with the registered player manager) through
    // the constants' gear templates; returns the names of the templates applied, for the warnings.
    std::string ApplyGearAttributes(CharacterStatFigures& figures, const Constants& k,
                                    const State::Rules::ICharacterData* characterData);
    void ApplySynergyBonus(ActorInfo& actor);
    void Warn(std::string text);
    // One more node of the build (a filter walked or a template copied into the record, what names it); past
    // DataProtoBuilder::kMaxBuildNodes the build fails.
    void CountNode(const char* kind, std::string_view name);

    const State::IGmtManager& m_gmt;
    ValueCurveData m_curves;
    // The filter names open on the way down from the reference being resolved: a name met again is a cycle.
    std::vector<std::string> m_filterPath;
    std::vector<std::string> m_warnings;
    std::int64_t m_nodes = 0;
};

} // namespace Ruvadi::Combat::Core
