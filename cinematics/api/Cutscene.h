#pragma once
// An authored cutscene (a component on the cutscene's root object, its actors below it) and what plays it: Play
// hands it to the cutscene playback in the locator, which instantiates its actors with InstanceContext, runs their
// actions frame by frame on the game clock and calls the player's OnPlayComplete at the end. Main thread only.
//
//     cutscene.InstanceContext = context;
//     auto player = cutscene.Play(pose, [] {});
//     player->OnPlayComplete = [](CutscenePlayer& done) { done.Dispose(); };

#include "cinematics/api/CutsceneInstanceContext.h"
#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace Ruvadi::Cinematics
{

class Cutscene;

// Where a playback puts the cutscene's root.
struct CutscenePose
{
    Engine::Vector3 Position;
    Engine::Quaternion Rotation;
};

// One playback. Disposing it ends the playback (its actors are disposed) without OnPlayComplete; a second Dispose
// does nothing.
class CutscenePlayer
{
public:
    virtual ~CutscenePlayer() = default;
    [[nodiscard]] virtual bool IsPlaying() const = 0;
    virtual void Dispose() = 0;

    std::function<void(CutscenePlayer&)> OnPlayComplete;
};

// The cutscene engine's playback. Installed under Core::Singleton<ICutscenePlayback> (by app/ until the cinematics
// subsystem exists).
class ICutscenePlayback
{
public:
    virtual ~ICutscenePlayback() = default;
    virtual std::shared_ptr<CutscenePlayer> Play(Cutscene& cutscene, const CutscenePose& root,
                                                 std::function<void()> onPlaybackStart) = 0;
};

class Cutscene : public Engine::Component
{
public:
    // What this play's actors take from the feature that plays it; null for none.
    std::shared_ptr<CutsceneInstanceContext> InstanceContext;

    std::shared_ptr<CutscenePlayer> Play(const CutscenePose& root, std::function<void()> onPlaybackStart)
    {
        return Core::Singleton<ICutscenePlayback>::Require().Play(*this, root, std::move(onPlaybackStart));
    }

    // The culling mask for an actor's layer mask: the mask itself, with the default layer when asked (the scene's
    // own layers are the map's, which an actor's mask already names).
    [[nodiscard]] static std::uint32_t LayerMaskToMask(int mask, bool includeDefaultLayers, bool /*includeSceneLayers*/)
    {
        const auto bits = static_cast<std::uint32_t>(mask);
        return includeDefaultLayers ? bits | 1u : bits;
    }
    // The engine layer of an actor's layer mask (0 for none).
    [[nodiscard]] static int LayerMaskToLayerIndex(int mask)
    {
        return mask < 0 ? 0 : CharacterLayerMaskToLayerIndex(mask);
    }
    // The first layer of the mask (0 for none): the layer a character model is put on.
    [[nodiscard]] static int CharacterLayerMaskToLayerIndex(int mask)
    {
        for (int layer = 0; layer < 32; ++layer)
            if ((static_cast<std::uint32_t>(mask) >> layer & 1u) != 0)
                return layer;
        return 0;
    }
};

} // namespace Ruvadi::Cinematics
