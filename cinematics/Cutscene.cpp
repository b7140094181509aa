/*
 * Answers which segment follows another, maps the actors' cutscene masks to engine layers, and
 * creates the skip and tap-to-continue UI. The layer code works in two cached stages: actor masks
 * first receive layer numbers in actor order, then those numbers are combined into engine bit
 * masks. The UI objects are made on demand.
 */
#include "cinematics/api/Cutscene.h"

#include "cinematics/AbstractActor.h"
#include "engine/LayerMask.h"
#include "engine/ObjectCloner.h"

namespace Ruvadi::Cinematics
{

int Cutscene::GetNextSegmentID(int segmentId) const
{
    // Segment 0 is not looked up in Segments: its successor is DefaultNextId, with anything below
    // 1 answered as -1.
    if (segmentId == 0)
        return DefaultNextId >= 1 ? DefaultNextId : -1;
    for (const Segment& segment : Segments)
        if (segment.Id == segmentId)
            return segment.NextId;
    return -1;
}

int Cutscene::LayerMaskToLayerIndex(int mask) const
{
    if (mask < 0)
        return 0;
    if (!_maskToLayer)
    {
        _maskToLayer.emplace();
        _maskToLayer->fill(0);
        int next = Engine::LayerMask::kCutsceneLayerFirst;
        // Each distinct mask takes the next free layer: actors with masks 1, 2, 1 give 1 the first
        // cutscene layer and 2 the one after, while the repeat takes none. Once the layers run
        // out, the remaining masks keep 0.
        for (const AbstractActor* actor : _actor)
        {
            if (next > Engine::LayerMask::kCutsceneLayerLast)
                break;
            const int m = actor != nullptr ? actor->LayerMask() : -1;
            if (m < 0 || m >= kMaskCount || (*_maskToLayer)[static_cast<std::size_t>(m)] != 0)
                continue;
            (*_maskToLayer)[static_cast<std::size_t>(m)] = next++;
        }
    }
    return mask < kMaskCount ? (*_maskToLayer)[static_cast<std::size_t>(mask)] : mask;
}

int Cutscene::LayerMaskToMask(int mask, bool includeDefaultLayers, bool includeSceneLayers) const
{
    if (mask < 0)
        return mask;
    (void)LayerMaskToLayerIndex(kMaskCount);
    if (!_maskToMask)
        _maskToMask.emplace();
    // Each of the four flag combinations has its own block of kMaskCount entries: with both flags
    // set, mask 5 lies at 3 * kMaskCount + 5.
    const std::size_t slot =
        static_cast<std::size_t>((includeDefaultLayers ? 1 : 0) + (includeSceneLayers ? 2 : 0)) * kMaskCount +
        static_cast<std::size_t>(mask % kMaskCount);
    if (mask < kMaskCount && (*_maskToMask)[slot])
        return *(*_maskToMask)[slot];
    int result = 0;
    if (includeDefaultLayers)
        result |= Engine::LayerMask::kDefaultLayersMask;
    if (includeSceneLayers)
        result |= Engine::LayerMask::kSceneLayersMask;
    for (int v = 0; v < kMaskCount; ++v)
    {
        const int layer = (*_maskToLayer)[static_cast<std::size_t>(v)];
        // One shared bit is enough: mask 1 collects the layers given to actor masks 1, 3 and 5,
        // but not 2.
        if ((v & mask) != 0 && layer != 0)
            result = static_cast<int>(static_cast<unsigned>(result) | (1u << static_cast<unsigned>(layer)));
    }
    if (mask < kMaskCount)
        (*_maskToMask)[slot] = result;
    return result;
}

Engine::GameObject* Cutscene::InstantiateSkipCinematicUI(Engine::Transform& root) const
{
    const Engine::GameObject* skip = _skipCinematicUITemplate.Get();
    if (skip == nullptr && m_skipCinematicUILayout == nullptr)
        return nullptr;
    Engine::GameObject& made = skip != nullptr ? Engine::ObjectCloner::Clone(GetRuntime(), *skip, &root)
                                               : m_skipCinematicUILayout->Instantiate(GetRuntime(), &root);
    made.SetActive(true);
    return &made;
}

void Cutscene::ShowTapToContinueUI(Engine::Transform* stage)
{
    Engine::Transform& owner = Owner().GetTransform();
    // Children of an inactive owner would not show, so the stage, when given, becomes the parent
    // instead.
    Engine::Transform& parent = Owner().ActiveInHierarchy() || stage == nullptr ? owner : *stage;
    if (_canvas.Get() == nullptr && _canvasTemplate != nullptr)
        _canvas = &_canvasTemplate->Instantiate(GetRuntime(), &parent);
    if (_tapToContinueUI.Get() == nullptr && _tapToContinueTemplate != nullptr)
    {
        Engine::GameObject* canvas = _canvas.Get();
        _tapToContinueUI =
            &_tapToContinueTemplate->Instantiate(GetRuntime(), canvas != nullptr ? &canvas->GetTransform() : &parent);
    }
    if (Engine::GameObject* tap = _tapToContinueUI.Get())
        tap->SetActive(true);
}

} // namespace Ruvadi::Cinematics
