#pragma once
// Something that plays as a cinematic (a cutscene, a talking-head script): what it wants around it (an AR ground
// plane, the comic filter, no fog, scene lights switched off by runtime tag) and Play, which starts a playback and
// hands back its player. A root of all-default fields leaves the playback root where it is. Main thread only.
//
//     auto player = cinematic.Play(Core::Geometry::Xform{position, rotation, 1.0f}, [] { ... });

#include "cinematics/api/ICinematicPlayer.h"
#include "core/geometry/Xform.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics
{

class ICinematic
{
public:
    virtual ~ICinematic() = default;

    [[nodiscard]] virtual std::string Name() const = 0;
    [[nodiscard]] virtual bool StartInAR() const = 0;
    [[nodiscard]] virtual bool StartWithComicFilter() const = 0;
    [[nodiscard]] virtual bool StartWithNoFog() const = 0;
    [[nodiscard]] virtual const std::vector<std::string>& LightsToDisable() const = 0;

    std::shared_ptr<ICinematicPlayer> Play() { return Play(Core::Geometry::Xform{}, nullptr); }
    std::shared_ptr<ICinematicPlayer> Play(std::function<void()> onPlaybackStart)
    {
        return Play(Core::Geometry::Xform{}, std::move(onPlaybackStart));
    }
    // Null when nothing can play it here (logged).
    virtual std::shared_ptr<ICinematicPlayer> Play(const Core::Geometry::Xform& root,
                                                   std::function<void()> onPlaybackStart) = 0;

    // Whether root has every field at its default, so the playback root stays where it is.
    [[nodiscard]] static bool IsDefaultRoot(const Core::Geometry::Xform& root)
    {
        const Core::Geometry::Xform none{};
        return root.Position == none.Position && root.Rotation == none.Rotation && root.Scale == none.Scale;
    }
};

} // namespace Ruvadi::Cinematics
