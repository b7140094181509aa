#pragma once
// The designers' description of the game events of one clip: frames, each with its entries naming a dispatcher.
// Kept with the content for the authoring tools; nothing reads it at run time. Authored component; main thread only.

#include "engine/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class AnimationClip;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Events
{

class AnimEventDispatcherPrefab;

class AnimEventList final : public Engine::Component
{
public:
    struct Entry
    {
        std::string entryLabel; // also the entry's name
        float frameDelta = 0.0f;
        std::shared_ptr<const AnimEventDispatcherPrefab> animEvent;
    };
    struct FrameEntry
    {
        std::string frameLabel; // also the entry's name
        float atFrame = 0.0f;
        std::vector<Entry> entryList;
    };

    std::shared_ptr<const Engine::AnimationClip> _forClip;
    std::vector<FrameEntry> _frameEntries;
    std::shared_ptr<const Engine::AnimationClip> _appliedClip;

    [[nodiscard]] const std::vector<FrameEntry>& FrameEntries() const { return _frameEntries; }
};

} // namespace Ruvadi::Animation::Events
