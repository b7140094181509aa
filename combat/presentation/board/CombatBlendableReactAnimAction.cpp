/*
 * Answers an animation event by making the attacker's target play several sets at once with
 * randomised shares. The event handler finds the combat context, has the weights drawn and
 * normalised, and passes the result on as one blended one-shot. Two mutable flags keep each
 * content warning to a single log line per action, even though the handlers are const.
 */
#include "combat/presentation/board/CombatBlendableReactAnimAction.h"

#include "animation/api/AnimationSet.h"
#include "animation/playback/PlayAnimationData.h"
#include "core/LogGroup.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Combat::Presentation
{

namespace
{

const Ruvadi::Core::LogGroup& Log()
{
    static Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("combat.blendable_react_anim", Ruvadi::Core::LogLevel::Warning);
    return s_log;
}

std::string SetName(const Animation::AnimationSet* set)
{
    return set != nullptr ? set->Name : std::string("(none)");
}

} // namespace

CombatAnimEventContextBase::BlendedSets CombatBlendableReactAnimAction::BlendWeights(Engine::RandomSource& random) const
{
    CombatAnimEventContextBase::BlendedSets sets;
    sets.reserve(_animationsToPlay.size());
    float sum = 0.0f;
    for (const AnimationSetWithWeight& entry : _animationsToPlay)
    {
        // Drawn before the duplicate check, so a repeated set still consumes one random value.
        const float r = static_cast<float>(random.Value());
        // With _randomness 0.5, a weight of 1.0 and a draw of 0.5 give 0.75; a weight of 0.5 and a
        // draw of 0 stay 0.5. The sum 1.25 then normalises them to 0.6 and 0.4.
        const float weight = entry.Weight * (1.0f - _randomness * r);
        const bool listed = std::any_of(sets.begin(), sets.end(), [&](const auto& s) { return s.first == entry.Set; });
        if (listed)
        {
            if (!m_duplicateLogged)
                Log().Warning("{0}: the set {1} is listed twice; its first entry plays", ActionName(),
                              SetName(entry.Set.get()));
            m_duplicateLogged = true;
            continue;
        }
        Animation::Playback::PlayAnimationData data;
        data.endWeight = weight;
        sets.emplace_back(entry.Set, data);
        sum += weight;
    }
    if (sets.empty())
        return sets;
    // Written as a negation so that a NaN sum also lands here; dividing by such a sum would spoil
    // every weight.
    if (!(sum > 0.0f) || !std::isfinite(sum))
    {
        if (!m_zeroSumLogged)
            Log().Warning("{0}: the blended reaction's weights add up to {1}; the first set {2} takes the whole weight",
                          ActionName(), sum, SetName(sets.front().first.get()));
        m_zeroSumLogged = true;
        // The other sets stay in the list at weight 0 rather than being dropped.
        for (auto& [set, data] : sets)
            data->endWeight = 0.0f;
        sets.front().second->endWeight = 1.0f;
        return sets;
    }
    for (auto& [set, data] : sets)
        data->endWeight /= sum;
    return sets;
}

void CombatBlendableReactAnimAction::OnEvent(Engine::Transform* /*src*/, Animation::Events::IAnimEventContextList* ctx,
                                             const Engine::FiredAnimationEvent* /*e*/,
                                             Avatar::Mesh::AttachPoint /*defaultAttach*/) const
{
    CombatAnimEventContextBase* combat = CombatAnimEventContextBase::Find(ctx);
    // The empty-list test stops before the random source is touched, so an action without sets
    // draws nothing.
    if (combat == nullptr || !combat->HasValidTarget() || _animationsToPlay.empty())
        return;
    combat->PlayBlendedOneShotAnimationOnTarget(BlendWeights(GetRuntime().Extension<Engine::RandomSource>()),
                                                _animationType);
}

} // namespace Ruvadi::Combat::Presentation
