#include "combat/core/DataProtoBuilderImpl.h"

#include "combat/core/BotData.h"
#include "combat/core/DataProtoBuilder.h"
#include "combat/core/EnumText.h"
#include "core/LogGroup.h"
#include "protocol/combat/CombatcoreStatusEffects.msg.h"
#include "protocol/gmt/Valuecurve.msg.h"
#include "protocol/heroes/HeroAttributes.msg.h"
#include "protocol/heroes/VaultItem.msg.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/IPlayerManager.h"
#include "state/rules/CombatStatCalculator.h"
#include "state/rules/ICharacterData.h"
#include "state/rules/IValueCurveManager.h"
#include "state/rules/LevelNumberHelper.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace Ruvadi::Combat::Core
{

namespace
{

namespace G = ::Ruvadi::Protos::Gmt::Combat;
using CharacterList = std::vector<const State::Rules::ICharacterData*>;
using WrapperCase = G::CharacterProtoWrapper::OneofCharacterOneofCase;
using VersionCase = G::CombatCoreCharacterVersion::OneofVersionOneofCase;

const Ruvadi::Core::LogGroup& Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("combat.data_proto_builder", Ruvadi::Core::LogLevel::Warning);
    return s_log;
}

std::string TagName(G::CharacterVersionTags tag)
{
    return EnumText(tag);
}

// The version tag of an avatar, character or bot preset; CCO_NPC for every other case.
G::CharacterVersionTags GetVersionTag(const G::CharacterProtoWrapper& w)
{
    const auto c = w.OneofCharacterCase();
    return c == WrapperCase::Avatar || c == WrapperCase::Character || c == WrapperCase::BotPreset
               ? DataProtoBuilder::GetCharacterTag(w)
               : G::CharacterVersionTags::CCO_NPC;
}

// The name a character wrapper stands for: its resolved character's, else what its one-of holds.
std::string GetCharacterId(const G::CharacterProtoWrapper& w)
{
    if (w.CharacterGmt.HasValue())
        return w.CharacterGmt->Name;
    switch (w.OneofCharacterCase())
    {
    case WrapperCase::Avatar:
    case WrapperCase::BotPreset:
        return "PlayerAvatar";
    case WrapperCase::Character:
        return w.Character().RefCcocCharacterId;
    case WrapperCase::PlayerVariant:
        return w.PlayerVariant().RefPavvVariant;
    default:
        return "";
    }
}

// The level a wrapper holds as a fixed level; 0 for a curve or none.
int FixedLevel(const G::CharacterProtoWrapper& w)
{
    if (w.CharacterLevel.HasValue() &&
        w.CharacterLevel->TypeCase() == G::CharacterLevelProto::TypeOneofCase::CharacterLevel)
        return w.CharacterLevel->CharacterLevel();
    return 0;
}

void AssignConditionalRefs(Protocol::MessageField<G::SpawningConditional>& info,
                           const State::IConditionalManager* conditionalManager)
{
    using C = G::SpawningConditional::TypeOneofCase;
    auto& spawn = info.Mutable();
    switch (spawn.TypeCase())
    {
    case C::ShouldSpawn:
        return;
    case C::RefCondToSpawn:
    {
        const std::string name = spawn.RefCondToSpawn();
        spawn.SetShouldSpawn(name.empty() || conditionalManager == nullptr || conditionalManager->Holds(name, nullptr));
        return;
    }
    default:
        spawn.SetShouldSpawn(true);
        return;
    }
}

const Ruvadi::Protos::Gmt::HeroAttributesProto* NoAttributes()
{
    return nullptr;
}

} // namespace

void BuilderImpl::Warn(std::string text)
{
    Log().Warning("{0}", text);
    m_warnings.push_back(std::move(text));
}

void BuilderImpl::ResolveFilter(FilterWrapper& wrapper, int depth)
{
    using C = FilterWrapper::FilterTypeOneofCase;
    if (wrapper.FilterTypeCase() == C::None)
        return;
    bool named = false;
    if (wrapper.FilterTypeCase() == C::RefCcofFilterId)
    {
        const std::string name = wrapper.RefCcofFilterId();
        for (const auto& open : m_filterPath)
            if (open == name)
            {
                std::string chain;
                for (const auto& step : m_filterPath)
                    chain += step + " -> ";
                throw BuildError("filter '" + name + "' names itself: " + chain + name);
            }
        if (depth >= DataProtoBuilder::kMaxFilterDepth)
            throw BuildError("filter '" + name + "' is nested deeper than " +
                             std::to_string(DataProtoBuilder::kMaxFilterDepth) + " filters");
        wrapper.SetFilterValue(m_gmt.Get<G::Filter>(name));
        m_filterPath.push_back(name);
        named = true;
    }
    else if (depth >= DataProtoBuilder::kMaxFilterDepth)
        throw BuildError("an inline filter is nested deeper than " + std::to_string(DataProtoBuilder::kMaxFilterDepth) +
                         " filters" + (m_filterPath.empty() ? std::string() : " under '" + m_filterPath.back() + "'"));
    auto& filter = wrapper.MutableFilterValue();
    for (auto* list : {&filter.AndFilter, &filter.OrFilter, &filter.NotFilter})
        for (auto& nested : *list)
            ResolveFilter(nested, depth + 1);
    if (named)
        m_filterPath.pop_back();
}

BuilderImpl::Task BuilderImpl::ActionTaskByName(const std::string& id)
{
    Task task = m_gmt.Get<Task>(id);
    for (auto& lock : task.StatLock)
        if (lock.If.HasValue())
            ResolveFilter(lock.If.Mutable(), 0);
    for (auto& action : task.Actions)
    {
        for (auto& mod : action.StatMod)
            if (mod.ApplyIf.HasValue())
                ResolveFilter(mod.ApplyIf.Mutable(), 0);
        for (auto& self : action.OnlyIfSelf)
            ResolveFilter(self, 0);
    }
    return task;
}

void BuilderImpl::OneTarget(TargetWrapper& wrapper, const std::string& where)
{
    using C = TargetWrapper::TargetTypeOneofCase;
    if (wrapper.TargetTypeCase() == C::RefCcotTargetTypeId && !wrapper.RefCcotTargetTypeId().empty())
        wrapper.SetActionTarget(m_gmt.Get<G::ActionTarget>(wrapper.RefCcotTargetTypeId()));
    if (wrapper.TargetTypeCase() != C::ActionTarget)
        throw BuildError(where + " has no target");
    auto& target = wrapper.MutableActionTarget();
    if (target.TargetFilter.HasValue())
        ResolveFilter(target.TargetFilter.Mutable(), 0);
}

void BuilderImpl::TaskTargets(Task& task)
{
    for (std::size_t i = 0; i < task.Actions.size(); ++i)
    {
        auto& action = task.Actions[i];
        const std::string where = "action " + std::to_string(i) + " of action task '" + task.Name + "'";
        if (!action.Target.HasValue())
            throw BuildError(where + " has no target");
        OneTarget(action.Target.Mutable(), where);
    }
}

void BuilderImpl::ResolveTask(Protocol::MessageField<TaskWrapper>* wrapper)
{
    // A wrapper that already holds its task is left as it is, its targets and filters included.
    if (wrapper == nullptr || !wrapper->HasValue() ||
        (*wrapper)->OneofTaskCase() != TaskWrapper::OneofTaskOneofCase::RefCcoaActionTaskId)
        return;
    Task task = ActionTaskByName((*wrapper)->RefCcoaActionTaskId());
    TaskTargets(task);
    wrapper->Mutable().SetActionTask(std::move(task));
}

void BuilderImpl::RunRecursiveActionAssignment(Protocol::MessageField<TaskWrapper>* tap,
                                               Protocol::MessageField<TaskWrapper>* swipe,
                                               Protocol::MessageField<TaskWrapper>* ab01,
                                               Protocol::MessageField<TaskWrapper>* ab02,
                                               std::vector<G::PassiveAbilityWrapper>* passives)
{
    for (auto* wrapper : {tap, swipe, ab01, ab02})
        ResolveTask(wrapper);
    if (passives == nullptr)
        return;
    using C = G::PassiveAbilityWrapper::TypeOneofCase;
    for (auto& wrapper : *passives)
    {
        if (wrapper.TypeCase() == C::RefCcopPassiveActionId)
            wrapper.SetPassiveAbl(m_gmt.Get<G::PassiveAbility>(wrapper.RefCcopPassiveActionId()));
        if (wrapper.TypeCase() != C::PassiveAbl)
            continue;
        auto& passive = wrapper.MutablePassiveAbl();
        ResolveTask(&passive.Abilities);
        for (auto& filter : passive.ExecFor)
            ResolveFilter(filter, 0);
    }
}

void BuilderImpl::ApplyCharacterRefs(ActorInfo& actor, std::size_t index, const std::string& id,
                                     std::optional<int> charLevel, const CharacterList* characterData, Tag tag)
{
    auto& wrapper = actor.CharacterData[index];
    auto& character = wrapper.CharacterGmt.Mutable();
    character = m_gmt.Get<G::CharacterProto>(id);
    std::optional<std::size_t> found;
    for (std::size_t v = 0; v < character.Version.size() && !found; ++v)
        if (character.Version[v].Tag == tag)
            found = v;
    if (!found)
        throw BuildError("character '" + id + "' has no version with tag " + TagName(tag));
    auto& w = character.Version[*found];
    using VC = G::VersioningWrapper::TypeOneofCase;
    if (w.TypeCase() == VC::RefCcocvVersion)
    {
        character.CurrentVersionString = w.RefCcocvVersion();
        w.SetCharVersion(m_gmt.Get<Version>(character.CurrentVersionString));
    }
    else if (w.TypeCase() == VC::CharVersion)
        character.CurrentVersionString = w.CharVersion().Name;
    else
        throw BuildError("character '" + id + "': its version with tag " + TagName(tag) + " names no version");
    character.CurrentVersionInt = static_cast<std::int32_t>(*found);
    auto& version = w.MutableCharVersion();
    const auto kind = version.OneofVersionCase();

    if (characterData != nullptr)
    {
        if (index >= characterData->size() || (*characterData)[index] == nullptr)
            throw BuildError("character '" + id + "' at position " + std::to_string(index) +
                             " has no character data (" + std::to_string(characterData->size()) + " given)");
        const auto& data = *(*characterData)[index];
        // The chosen abilities replace the version's own.
        const auto choose = [](Protocol::MessageField<TaskWrapper>& slot, const std::string& name)
        {
            if (!name.empty())
                slot.Mutable().SetRefCcoaActionTaskId(name);
        };
        if (kind == VersionCase::Npc)
            choose(version.MutableNpc().Ability01, data.Ref_Action_AB01Chosen());
        else if (kind == VersionCase::Avatar)
        {
            choose(version.MutableAvatar().Ability01, data.Ref_Action_AB01Chosen());
            choose(version.MutableAvatar().Ability02, data.Ref_Action_AB02Chosen());
        }
        else if (kind == VersionCase::Collectible)
        {
            choose(version.MutableCollectible().Ability01, data.Ref_Action_AB01Chosen());
            choose(version.MutableCollectible().Ability02, data.Ref_Action_AB02Chosen());
        }
        if (charLevel)
        {
            if (!wrapper.CharacterLevel.HasValue())
                throw BuildError("character '" + id + "' at position " + std::to_string(index) +
                                 ": its wrapper has no CharacterLevel");
            wrapper.CharacterLevel.Mutable().SetCharacterLevel(*charLevel);
        }
        if (kind == VersionCase::Collectible)
            return;
    }
    else
    {
        if (kind == VersionCase::Collectible)
            return;
        if (kind == VersionCase::Npc && version.Npc().CharacterLevel.HasValue())
        {
            const auto& rule = version.Npc().CharacterLevel.Get();
            using L = G::CharacterLevelProto::TypeOneofCase;
            if (rule.TypeCase() == L::CharacterLevel)
                wrapper.CharacterLevel.Mutable().SetCharacterLevel(rule.CharacterLevel());
            else if (rule.TypeCase() == L::RefVcLevelCurve)
            {
                const auto* curve = m_gmt.TryGet<Ruvadi::Protos::Gmt::ValueCurveProto>(rule.RefVcLevelCurve());
                if (curve != nullptr && m_curves.ValueCurveManager != nullptr)
                    wrapper.CharacterLevel.Mutable().SetCharacterLevel(
                        m_curves.ValueCurveManager->EvaluateCurveInt(*curve, m_curves.PlayerLevel));
            }
        }
    }
    // Avatar or NPC: the filters of its passive and global stats.
    auto resolveStats = [&](auto& block)
    {
        for (auto& stat : block.PassiveStats)
            if (stat.ApplyIf.HasValue())
                ResolveFilter(stat.ApplyIf.Mutable(), 0);
        for (auto& stat : block.GlobalStats)
            if (stat.ApplyIf.HasValue())
                ResolveFilter(stat.ApplyIf.Mutable(), 0);
    };
    if (kind == VersionCase::Npc)
        resolveStats(version.MutableNpc());
    else if (kind == VersionCase::Avatar)
        resolveStats(version.MutableAvatar());
}

void BuilderImpl::ApplyActionRefs(ActorInfo& actor, const CharacterList* characterData, std::size_t index,
                                  const Constants& k, bool isPlayer, G::CombatType type)
{
    auto& wrapper = actor.CharacterData[index];
    auto& character = wrapper.CharacterGmt.Mutable();
    auto& version = character.Version[static_cast<std::size_t>(character.CurrentVersionInt)].MutableCharVersion();
    Protocol::MessageField<TaskWrapper>* ab01 = nullptr;
    Protocol::MessageField<TaskWrapper>* ab02 = nullptr;
    switch (version.OneofVersionCase())
    {
    case VersionCase::Collectible:
        ab01 = &version.MutableCollectible().Ability01;
        ab02 = &version.MutableCollectible().Ability02;
        RunRecursiveActionAssignment(nullptr, nullptr, ab01, ab02, nullptr);
        break;
    case VersionCase::Avatar:
    {
        auto& avatar = version.MutableAvatar();
        ab01 = &avatar.Ability01;
        ab02 = &avatar.Ability02;
        RunRecursiveActionAssignment(&avatar.TapAttack, &avatar.SwipeAttack, ab01, ab02, &avatar.PassiveAbilities);
        break;
    }
    case VersionCase::Npc:
    {
        auto& npc = version.MutableNpc();
        ab01 = &npc.Ability01;
        RunRecursiveActionAssignment(&npc.TapAttack, nullptr, ab01, nullptr, &npc.PassiveAbilities);
        break;
    }
    default:
        throw BuildError("character version '" + character.CurrentVersionString +
                         "' holds no avatar, collectible or NPC block");
    }
    const auto task = [](Protocol::MessageField<TaskWrapper>* slot) -> Task*
    {
        if (slot == nullptr || !slot->HasValue() ||
            (*slot)->OneofTaskCase() != TaskWrapper::OneofTaskOneofCase::ActionTask)
            return nullptr;
        return &slot->Mutable().MutableActionTask();
    };
    Task* first = task(ab01);
    Task* second = task(ab02);
    const State::Rules::ICharacterData* data =
        characterData != nullptr && index < characterData->size() ? (*characterData)[index] : nullptr;
    ProcessCharacterStats(actor, index, data, k, FixedLevel(wrapper), first, isPlayer, type, second);
    if (characterData != nullptr && data != nullptr)
    {
        if (first != nullptr)
            first->Level = data->Level();
        if (second != nullptr)
            second->Level = data->Level();
    }
    else if (first != nullptr)
        first->Level = State::Rules::LevelNumberHelper::Get(k.NpcCharacterLevelToAbilityTier,
                                                            FixedLevel(actor.CharacterData[0]), 0);
}

void BuilderImpl::ProcessCharacterStats(ActorInfo& actor, std::size_t index,
                                        const State::Rules::ICharacterData* characterData, const Constants& k,
                                        int charLevel, const Task* ab01, bool isPlayer, G::CombatType type,
                                        const Task* ab02)
{
    auto& wrapper = actor.CharacterData[index];
    auto& character = wrapper.CharacterGmt.Mutable();
    character.CharacterStat.clear();
    const std::string who = "character '" + character.Name + "'";

    // The own version: the resolved version wrapper with the wrapper's own tag (a wrapper without a character
    // member reads the default tag, as an empty character member would).
    const Tag ownTag = DataProtoBuilder::GetCharacterTag(wrapper);
    const Version* own = nullptr;
    for (const auto& v : character.Version)
        if (v.Tag == ownTag)
        {
            if (v.TypeCase() == G::VersioningWrapper::TypeOneofCase::CharVersion)
                own = &v.CharVersion();
            break;
        }
    if (own == nullptr)
        throw BuildError(who + ": no resolved version with its own tag " + TagName(ownTag));

    // The lead's version (the actor's first character), read only when this character takes its stats from it.
    const auto lead = [&]() -> const G::AvatarVersion&
    {
        Tag leadTag{};
        if (own->OneofVersionCase() == VersionCase::Avatar)
        {
            if (wrapper.OneofCharacterCase() == WrapperCase::Avatar)
                leadTag = wrapper.Avatar().VersionTag;
            else if (wrapper.OneofCharacterCase() == WrapperCase::BotPreset)
                leadTag = wrapper.BotPreset().VersionTag;
            else if (wrapper.OneofCharacterCase() == WrapperCase::PlayerVariant)
                leadTag = wrapper.PlayerVariant().VersionTag;
            else
                leadTag = wrapper.AvatarAlly().VersionTag;
        }
        else
            leadTag = wrapper.Character().VersionTag;
        const auto& first = actor.CharacterData[0];
        if (!first.CharacterGmt.HasValue())
            throw BuildError(who + ": the actor's first character is not resolved");
        const Version* found = nullptr;
        bool tagged = false;
        for (const auto& v : first.CharacterGmt->Version)
            if (v.Tag == leadTag)
            {
                tagged = true;
                found = v.TypeCase() == G::VersioningWrapper::TypeOneofCase::CharVersion
                            ? &v.CharVersion()
                            : &m_gmt.Get<Version>(first.CharacterGmt->CurrentVersionString);
                break;
            }
        if (!tagged)
            throw BuildError(who + ": the lead character '" + first.CharacterGmt->Name + "' has no version with tag " +
                             TagName(leadTag));
        if (found->OneofVersionCase() != VersionCase::Avatar)
            throw BuildError(who + ": the lead's version '" + found->Name + "' has no avatar block");
        return found->Avatar();
    };

    float hp = 0, shield = 0, attack = 0, ranged = 0, defense = 0, ab1Bonus = 0, ab2Bonus = 0, crit = 0, critAmt = 0,
          dodge = 0, blockChance = 0, blockAmt = 0, pierce = 0;
    int ab1Max = 0, ab1Start = 0, ab2Max = 0, ab2Start = 0;
    const auto readBlock = [&](const auto& block)
    {
        hp = block.HpMod;
        shield = block.ShieldMod;
        attack = block.AttackMod;
        ranged = block.RangedAttackMod;
        defense = block.DefenseMod;
        ab1Bonus = block.Ab01BonusDamagePercentage;
        crit = block.DeltaCritPct;
        critAmt = block.DeltaCritAmtPct;
        dodge = block.DeltaDodgeChancePct;
        blockChance = block.DeltaBlockChancePct;
        blockAmt = block.DelaBlockAmountPct;
        pierce = block.DeltaShieldPiercePct;
    };
    const auto firstEnergies = [&]
    {
        if (ab01 == nullptr)
            throw BuildError(who + ": no first ability");
        ab1Max = DataProtoBuilder::GetMaxAbilityEnergy(ab01->PrimaryAbilityMaxEnergy, type);
        ab1Start = DataProtoBuilder::GetAbilityEnergy(ab01->AbilityBaseStartEnergy, type, k.DefaultAb01StartingCharge);
    };
    const auto secondEnergies = [&]
    {
        if (ab02 == nullptr)
            return;
        ab2Max = DataProtoBuilder::GetMaxAbilityEnergy(ab02->PrimaryAbilityMaxEnergy, type, k.DefaultAb02MaxCharge);
        ab2Start = DataProtoBuilder::GetAbilityEnergy(ab02->AbilityBaseStartEnergy, type, k.DefaultAb02StartingCharge);
    };
    const bool ownAvatar = own->OneofVersionCase() == VersionCase::Avatar;
    const bool ownNpc = own->OneofVersionCase() == VersionCase::Npc;
    bool gear = false;
    if (isPlayer)
    {
        if (ownAvatar)
        {
            readBlock(own->Avatar());
            ab2Bonus = own->Avatar().Ab02BonusDamagePercentage;
            gear = true;
        }
        else
        {
            const auto& block = lead();
            readBlock(block);
            ab2Bonus = block.Ab02BonusDamagePercentage;
        }
        firstEnergies();
        secondEnergies();
    }
    else if (ownNpc)
    {
        readBlock(own->Npc());
        if (ab01 != nullptr)
            firstEnergies();
        if (actor.ActorTypeCase() == ActorInfo::ActorTypeOneofCase::RefBossActorDetails)
        {
            const auto& boss = m_gmt.Get<G::BossActorProto>(actor.RefBossActorDetails());
            hp = boss.HpMod;
            shield = boss.ShieldMod;
            attack = boss.AttackMod;
            defense = boss.DefenseMod;
        }
    }
    else
    {
        const auto& block = ownAvatar ? own->Avatar() : lead();
        readBlock(block);
        ab2Bonus = block.Ab02BonusDamagePercentage;
        firstEnergies();
    }

    std::string gearSource;
    if (gear)
    {
        std::optional<Ruvadi::Protos::Gmt::HeroAttributesProto> fromManager;
        if (m_players != nullptr)
            fromManager = m_players->GetPlayerAttributes();
        const auto* points = fromManager
                                 ? &*fromManager
                                 : (characterData != nullptr ? characterData->PlayerAttributes() : NoAttributes());
        if (points != nullptr)
        {
            const auto apply = [&](const auto& tmpl, const std::string& name, std::int32_t pointsFor)
            {
                using GE = Ruvadi::Protos::Gmt::GameAttributeEffect;
                using CE = Ruvadi::Protos::Gmt::CombatAttributeEffect;
                const float s = static_cast<float>(pointsFor);
                const float p = static_cast<float>(tmpl.PointsFor1PercentIncrease);
                if (tmpl.GameAttributeEffect == GE::ADD_ATTACK)
                    attack = attack + attack * s / 100.0f * p;
                else if (tmpl.GameAttributeEffect == GE::ADD_DEFENSE)
                    defense = defense + defense * s / 100.0f * p;
                if (tmpl.CombatAttributeEffect == CE::ADD_BASE_DODGE)
                    dodge = s / p + dodge;
                else if (tmpl.CombatAttributeEffect == CE::ADD_AB02_ENERGY_GAIN)
                    ab2Bonus = s / p + ab2Bonus;
                if (tmpl.PointsFor1PercentIncrease == 0 && tmpl.CombatAttributeEffect != CE::NO_COMBAT_EFFECT)
                    Warn("template error: gear attribute '" + name + "' has PointsFor1PercentIncrease 0");
                gearSource += (gearSource.empty() ? "" : ", ") + name;
            };
            namespace H = Ruvadi::Protos::Gmt;
            apply(m_gmt.Get<H::AgilityGearAttributeProto>(k.RefGeagiAgilityProto), k.RefGeagiAgilityProto,
                  points->AgilitySkillpoints);
            apply(m_gmt.Get<H::CharismaGearAttributeProto>(k.RefGecharCharismaProto), k.RefGecharCharismaProto,
                  points->CharismaSkillpoints);
            apply(m_gmt.Get<H::DurabilityGearAttributeProto>(k.RefGedurDurabilityProto), k.RefGedurDurabilityProto,
                  points->DurabilitySkillpoints);
            apply(m_gmt.Get<H::GeniusGearAttributeProto>(k.RefGegeniusGeniusProto), k.RefGegeniusGeniusProto,
                  points->GeniusSkillpoints);
            apply(m_gmt.Get<H::MightGearAttributeProto>(k.RefGemightMightProto), k.RefGemightMightProto,
                  points->MightAttributeSkillpoints);
            apply(m_gmt.Get<H::PerceptionGearAttributeProto>(k.RefGepercPerceptionProto), k.RefGepercPerceptionProto,
                  points->PerceptionSkillpoints);
        }
    }

    using Effect = Ruvadi::Protos::Common::EffectDataProto::EffectOneofCase;
    using ItemCase = Ruvadi::Protos::Gmt::VaultItemProto::TypeOneofCase;
    float charEnergy = 0;
    float obEnergy = 0;
    if (characterData != nullptr)
    {
        float sum = 0;
        for (const auto& item : characterData->PreCombatConsumablesEquipped())
        {
            if (item.TypeCase() != ItemCase::ConsumeEffects)
                continue;
            for (const auto& effect : item.ConsumeEffects().Effects)
                if (effect.EffectCase() == Effect::CharacterDamagePctIncrease)
                    sum += attack * effect.CharacterDamagePctIncrease().IncreasePercent / 100.0f;
                else if (effect.EffectCase() == Effect::CharacterEnergyIncrease)
                {
                    charEnergy += static_cast<float>(ab1Max) *
                                  effect.CharacterEnergyIncrease().IncreasePercentCharAbility / 100.0f;
                    obEnergy +=
                        static_cast<float>(ab2Max) * effect.CharacterEnergyIncrease().IncreasePercentObAbility / 100.0f;
                }
        }
        attack = attack + sum;
    }

    const auto pct = [](float v)
    {
        return v * 100.0f;
    };
    const std::int32_t maxHp = State::Rules::CombatStatCalculator::GetTotalHealth(k, charLevel, characterData, hp);
    const std::int32_t maxShield =
        State::Rules::CombatStatCalculator::GetTotalShields(k, charLevel, characterData, shield);
    const float values[] = {
        pct(hp),
        pct(shield),
        pct(attack),
        pct(defense),
        ab1Bonus,
        crit + k.BaseCritPct,
        critAmt + k.BaseCritDmgMultiplier,
        dodge + k.BaseDodgeChancePct,
        blockChance + k.BaseBlockChancePct,
        blockAmt + k.BaseBlockAmountPct,
        pierce + k.BaseShieldPiercePct,
        ab2Bonus,
        pct(ranged),
    };
    auto& s = character.CharacterStat;
    s.resize(26, 0);
    s[1] = maxHp;
    s[2] = DataProtoBuilder::ToStat(values[0]);
    s[3] = maxShield;
    s[4] = DataProtoBuilder::ToStat(values[1]);
    s[5] = DataProtoBuilder::ToStat(values[2]);
    s[6] = DataProtoBuilder::ToStat(values[3]);
    s[7] = DataProtoBuilder::ToStat(values[4]);
    for (int i = 0; i < 6; ++i)
        s[static_cast<std::size_t>(8 + i)] = DataProtoBuilder::ToStat(values[5 + i]);
    s[14] = ab1Max;
    s[15] = DataProtoBuilder::ToStat(values[11]);
    for (std::size_t i = 16; i <= 21; ++i)
        s[i] = 100;
    s[22] = DataProtoBuilder::ToStat(values[12]);
    s[23] = ab2Max;
    s[24] = ab1Start;
    s[25] = ab2Start;
    for (const float v : values)
        if (!std::isfinite(v))
        {
            Warn("template error: " + who + " (version '" + own->Name + "'" +
                 (gearSource.empty() ? std::string() : ", gear " + gearSource) + ") has a stat that is not finite");
            break;
        }
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] < 0)
        {
            Warn("template error: " + who + " (version '" + own->Name + "'" +
                 (gearSource.empty() ? std::string() : ", gear " + gearSource) + ") has stat " + std::to_string(i) +
                 " at " + std::to_string(s[i]));
            break;
        }

    character.UpgradeBoost.clear();
    if (characterData == nullptr)
        return;
    character.UpgradeBoost = {0.0f, 0.0f, 1.0f, 1.0f, charEnergy, obEnergy, 0.0f};
}

void BuilderImpl::ApplySynergyBonus(ActorInfo& actor)
{
    const auto& bonus = m_gmt.Get<G::SynergyBonus>(DataProtoBuilder::DEFAULT_GMTs);
    std::vector<std::pair<G::CombatTraits, int>> counts;
    std::vector<std::vector<G::CombatTraits>> traitsOf(actor.CharacterData.size());
    for (std::size_t i = 0; i < actor.CharacterData.size(); ++i)
    {
        const auto& w = actor.CharacterData[i];
        if (!w.CharacterGmt.HasValue())
            continue;
        traitsOf[i] = m_gmt.Get<Version>(w.CharacterGmt->CurrentVersionString).CharacterTraits;
        for (const auto trait : traitsOf[i])
        {
            auto at = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == trait; });
            if (at == counts.end())
                counts.emplace_back(trait, 1);
            else
                ++at->second;
        }
    }
    for (const auto& [trait, count] : counts)
        for (std::size_t i = 0; i < actor.CharacterData.size(); ++i)
        {
            const auto& traits = traitsOf[i];
            if (std::find(traits.begin(), traits.end(), trait) == traits.end())
                continue;
            for (const auto& item : DataProtoBuilder::GetSynergyBonusItemsForFaction(bonus, trait))
                DataProtoBuilder::ApplySynergyBuffsToCharacter(
                    DataProtoBuilder::GetMultiplierForFactionCount(count, item),
                    actor.CharacterData[i].CharacterGmt.Mutable(), item.StatToModify);
        }
}

void BuilderImpl::Player(Record& record, const Constants& k, Inputs inputs, int healthDam, int shieldDam)
{
    if (record.TeamA.empty())
        throw BuildError("the fight has no team A wave for the player");
    auto& wave = record.TeamA[0];
    wave.ShouldSpawn.Mutable().SetShouldSpawn(true);
    if (wave.Rows.empty() || wave.Rows[0].Actor.empty())
        throw BuildError("team A's first wave has no actor for the player");
    auto& actor = wave.Rows[0].Actor[0];
    if (actor.CharacterData.size() < inputs.size())
        throw BuildError("the player's actor holds " + std::to_string(actor.CharacterData.size()) +
                         " character wrappers for " + std::to_string(inputs.size()) + " chosen characters");
    const CharacterList list(inputs.begin(), inputs.end());
    for (std::size_t i = 0; i < inputs.size(); ++i)
    {
        if (inputs[i] == nullptr)
            continue;
        auto& w = actor.CharacterData[i];
        if (!w.CharacterLevel.HasValue())
            throw BuildError("the player's character wrapper " + std::to_string(i) + " has no CharacterLevel");
        std::string name = "PlayerAvatar";
        if (w.OneofCharacterCase() == WrapperCase::Character)
        {
            w.MutableCharacter().RefCcocCharacterId = inputs[i]->ToString();
            name = inputs[i]->ToString();
        }
        const Tag tag = i == 0 ? GetVersionTag(actor.CharacterData[0]) : Tag::CCO_DEFAULT_COLLECTIBLE;
        ApplyCharacterRefs(actor, i, name, inputs[i]->Level(), &list, tag);
        ApplyActionRefs(actor, &list, i, k, true, record.Tag);
        actor.ShouldSpawn.Mutable().SetShouldSpawn(true);
    }
    ApplySynergyBonus(actor);
    auto& history = actor.ActorHistoryData.Mutable();
    history = G::CombatCoreDataProto_ActorHistoryData();
    history.HealthDamage = healthDam;
    history.ShieldDamage = shieldDam;
}

void BuilderImpl::Enemies(Record& record, int playerLevel, const Constants& k,
                          const State::IConditionalManager* conditions, const BotData* bot)
{
    CharacterList botList;
    if (bot != nullptr)
        for (const auto& data : bot->CharacterDatas)
            botList.push_back(&data);
    for (auto& wave : record.TeamB)
    {
        AssignConditionalRefs(wave.ShouldSpawn, conditions);
        for (auto& row : wave.Rows)
            for (auto& actor : row.Actor)
            {
                if (bot != nullptr && botList.size() < actor.CharacterData.size())
                    throw BuildError("the bot's " + std::to_string(botList.size()) +
                                     " characters are fewer than an enemy actor's " +
                                     std::to_string(actor.CharacterData.size()));
                for (std::size_t j = 0; j < actor.CharacterData.size(); ++j)
                {
                    auto& w = actor.CharacterData[j];
                    std::optional<BotData> standalone;
                    CharacterList standaloneList;
                    if (w.OneofCharacterCase() == WrapperCase::BotPreset ||
                        w.OneofCharacterCase() == WrapperCase::PlayerVariant)
                    {
                        const std::string preset = w.OneofCharacterCase() == WrapperCase::BotPreset
                                                       ? w.BotPreset().RefCcobotBotPreset
                                                       : w.PlayerVariant().RefPavvVariant;
                        auto made = BotData::Create(preset, m_gmt.Get<G::CombatCoreBots>(preset), playerLevel, m_gmt,
                                                    m_curves.ValueCurveManager, true, nullptr);
                        if (!made)
                            throw BuildError(made.Error().Message);
                        standalone = std::move(made.Value());
                        for (const auto& data : standalone->CharacterDatas)
                            standaloneList.push_back(&data);
                    }
                    const CharacterList* list = nullptr;
                    if (w.OneofCharacterCase() == WrapperCase::Avatar && bot != nullptr)
                        list = &botList;
                    else if (standalone)
                        list = &standaloneList;
                    const std::string name = GetCharacterId(w);
                    std::optional<int> level;
                    if (bot != nullptr)
                        level = botList[j]->Level();
                    ApplyCharacterRefs(actor, j, name, level, list, DataProtoBuilder::GetCharacterTag(w));
                    ApplyActionRefs(actor, list, j, k, false, record.Tag);
                    AssignConditionalRefs(actor.ShouldSpawn, conditions);
                }
            }
    }
}

void BuilderImpl::StatusEffects(Record& record)
{
    const auto add = [&]<class T, class Entry>(std::vector<Entry>& database, Protocol::MessageField<T> Entry::*member)
    {
        for (const auto& [id, effect] : m_gmt.template GetAll<T>())
        {
            Entry entry;
            entry.StatusEffectName = State::IGmtManager::TrimPrefix<T>(id);
            (entry.*member) = effect;
            database.push_back(std::move(entry));
        }
    };
    add(record.StunStatusDatabase, &G::StunnedEffectData::StunStatusEffect);
    add(record.WeakenedStatusDatabase, &G::WeakenedEffectData::WeakenedStatusEffect);
    add(record.BoundStatusDatabase, &G::BoundEffectData::BoundStatusEffect);
    add(record.EnhancedStatusDatabase, &G::EnhancedEffectData::EnhancedStatusEffect);
    add(record.MboostedStatusDatabase, &G::MegaboostedEffectData::MegaboostedStatusEffect);
    add(record.ProtectedStatusDatabase, &G::ProtectedEffectData::ProtectedStatusEffect);
    add(record.DodgingStatusDatabase, &G::DodgingEffectData::DodgingStatusEffect);
    add(record.BlockingStatusDatabase, &G::BlockingEffectData::BlockingStatusEffect);
    const std::size_t splashFrom = record.SplashStatusDatabase.size();
    add(record.SplashStatusDatabase, &G::SplashEffectData::SplashStatusEffect);
    add(record.RicochetStatusDatabase, &G::RicochetEffectData::RicochetStatusEffect);
    add(record.PiercingStatusDatabase, &G::PiercingEffectData::PiercingStatusEffect);
    for (std::size_t i = splashFrom; i < record.SplashStatusDatabase.size(); ++i)
    {
        auto& splash = record.SplashStatusDatabase[i];
        if (splash.SplashStatusEffect->TargetType.HasValue())
            OneTarget(splash.SplashStatusEffect.Mutable().TargetType.Mutable(),
                      "splash template '" + splash.StatusEffectName + "'");
    }
}

void BuilderImpl::ConstantsTargets(Constants& k)
{
    if (!k.DefaultSplashTarget.HasValue())
        throw BuildError("the combat constants have no DefaultSplashTarget");
    OneTarget(k.DefaultSplashTarget.Mutable(), "the combat constants' DefaultSplashTarget");
    if (!k.DefaultRicochetTarget.HasValue())
        throw BuildError("the combat constants have no DefaultRicochetTarget");
    OneTarget(k.DefaultRicochetTarget.Mutable(), "the combat constants' DefaultRicochetTarget");
}

void BuilderImpl::Databases(Record& record)
{
    for (const auto& [id, proc] : m_gmt.GetAll<G::ProcProto>())
        record.ProcDatabase.push_back(proc);
    DataProtoBuilder::VaultItems items;
    for (const auto& [id, item] : m_gmt.GetAll<Ruvadi::Protos::Gmt::VaultItemProto>())
        items.Set(std::string(id), item);
    DataProtoBuilder::GetConsumableByTag(Ruvadi::Protos::Gmt::ConsumableEffectTag::CONSUMABLE_IN_COMBAT, items);
    for (const auto& entry : items)
        record.CombatConsumablesDatabase.push_back(entry.Value);
}

} // namespace Ruvadi::Combat::Core
