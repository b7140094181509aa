/*
 * Holds the helpers that concrete actions share: reading labels from the firing clip, naming the
 * template and running nested actions. The two label readers differ in cost: one uses the
 * runtime's cache, the other parses the clip's JSON text on each call.
 */
#include "animation/events/IAnimEventAction.h"

#include "animation/playback/AnimEventLabelCache.h"
#include "boot/content/JsonHelper.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationEvent.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <cmath>

namespace Ruvadi::Animation::Events
{

const std::string& IAnimEventAction::ActionName() const
{
    // Static because the method returns a reference, which must outlive the call.
    static const std::string kNone;
    return IsDestroyed() ? kNone : Owner().Name();
}

std::span<const std::string> IAnimEventAction::GetRelevantLabels(Engine::Runtime& runtime,
                                                                 const Engine::FiredAnimationEvent* e)
{
    // Written as a negated comparison so that a NaN frame rate is refused along with zero and
    // negative ones, before the division below.
    if (e == nullptr || e->Clip == nullptr || !(e->Clip->FrameRate > 0.0f))
        return {};
    // The cache keeps the parsed labels while the clip lives, and the event holds the clip.
    const auto labels = runtime.Extension<Playback::AnimEventLabelCache>().LabelsOf(e->Clip);
    // At 30 frames per second, frame 45 lies at 1.5 s: an event at 1.505 matches, one at 1.52 does
    // not. Above 100 frames per second neighbouring frames fall within the tolerance, so record
    // order decides.
    for (const auto& record : *labels)
        if (std::abs(static_cast<float>(record.frame) / e->Clip->FrameRate - e->Event.Time) <= kLabelTimeTolerance)
            return record.labelStrings;
    return {};
}

std::vector<std::string> IAnimEventAction::GetImportLabels(const Engine::FiredAnimationEvent* e)
{
    if (e == nullptr || e->Clip == nullptr)
        return {};
    // The first event of that name settles the result; if its text does not parse, later ones are
    // not tried.
    for (const Engine::AnimationEvent& event : e->Clip->Events())
        if (event.FunctionName == EVENT_IMPORTED_LABELS)
            return Boot::Content::JsonHelper::FromJsonArray<std::string>(event.StringParameter)
                .value_or(std::vector<std::string>());
    return {};
}

void IAnimEventAction::RunActions(const std::vector<std::shared_ptr<IAnimEventAction>>& actions, Engine::Transform* src,
                                  IAnimEventContextList* ctx, const Engine::FiredAnimationEvent* e,
                                  Avatar::Mesh::AttachPoint defaultAttach)
{
    // The list is walked in place, so an OnEvent must not add to or remove from it.
    for (const auto& action : actions)
        if (action != nullptr && !action->IsDestroyed())
            action->OnEvent(src, ctx, e, defaultAttach);
}

} // namespace Ruvadi::Animation::Events
