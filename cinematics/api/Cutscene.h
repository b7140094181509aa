#pragma once
// An authored cutscene: a component on the root of a cutscene object template, with one child object per actor.
// Its actors own timed actions in numbered segments; segment 0 starts and is followed by DefaultNextId, every
// other segment by the NextId of its row; a successor below 1 ends the playback. Play hands the cutscene to the
// cutscene player installed under ICutscenePlayback, which plays it once at 30 frames a second times TimeScale.
// The layer tables (an actor's cutscene layer mask to one of the engine layers 24 to 31, a mask to a culling
// mask) are worked out once and kept for later playbacks. Main thread only.
//
// The class is the api target's so that the folders before the cinematics find a loaded cutscene, hand it their
// play context and start it; what only the player and the actions call (the layer tables, the skip button and the
// tap-to-continue indicator) is defined in ruvadi_cinematics.
//
//     cutscene.InstanceContext = context;
//     auto player = cutscene.Play(Core::Geometry::Xform{position, rotation, 1.0f}, [] {});
//     player->AddOnPlayComplete([](ICinematicPlayer& done) { done.Dispose(); });

#include "cinematics/api/CutsceneInstanceContext.h"
#include "cinematics/api/ICinematic.h"
#include "cinematics/api/ICinematicPlayer.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/geometry/Xform.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ObjectRef.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Cinematics
{

class AbstractActor;
class Cutscene;

// The cutscene player's entry: installed under Core::Singleton<ICutscenePlayback> by the cinematics library.
class ICutscenePlayback
{
public:
    virtual ~ICutscenePlayback() = default;
    virtual std::shared_ptr<ICinematicPlayer> Play(Cutscene& cutscene, const Core::Geometry::Xform& root,
                                                   std::function<void()> onPlaybackStart) = 0;
};

class Cutscene : public Engine::Component, public ICinematic
{
public:
    // Timeline frames per second.
    static constexpr int FPS = 30;
    // The engine layer of a character whose actor has no layer mask.
    static constexpr int CHARACTER_LAYER = 12;
    // The address of the skip button template.
    static constexpr const char* SKIP_CINEMATIC_UI_ADDRESSABLE_NAME = "prefab_SkipCinematicUI";

    // "Cinematics.Cutscene", from Warning: the cutscene's and its actors' and actions' log.
    [[nodiscard]] static Core::LogGroup& Log()
    {
        static Core::LogGroup& log = Core::LogGroup::Create("Cinematics.Cutscene", Core::LogLevel::Warning);
        return log;
    }

    struct Segment
    {
        int Id = 0;
        std::string Name;
        int PrevId = 0; // authoring aid
        int NextId = 0;
    };
    // An authoring aid; not read during playback.
    struct Layer
    {
        int Id = 0;
        std::string Name;
        bool VisibleInEditor = true;
    };

    std::vector<Segment> Segments;
    std::vector<Layer> Layers;
    int DefaultNextId = 0;
    int MaxFrames = 900; // shown to authors; not read during playback
    // Playback speed; actions may change it; back to 1 when a playback ends or is disposed.
    float TimeScale = 1.0f;
    // What this play's actors take from the feature that plays it; null for none.
    std::shared_ptr<CutsceneInstanceContext> InstanceContext;
    bool m_startInAR = false;
    bool m_startWithComicFilter = false;
    bool m_startWithNoFog = false;
    bool _isSkippable = false;
    // Runtime tags of the scene lights switched off while the cinematic plays.
    std::vector<std::string> lightsToDisable;
    // The skip button as an object to copy (loaded by address when absent, then kept), or as a template to build (a
    // layout document) when the address holds one instead of an object.
    Engine::ObjectRef _skipCinematicUITemplate;
    std::shared_ptr<const Engine::ObjectTemplate> m_skipCinematicUILayout;
    // The canvas that hosts the tap-to-continue indicator (none: the indicator goes under the cutscene's object, as
    // an indicator that is a canvas of its own does) and the indicator, a template carrying a TapToContinueUI; a
    // description names them ("tapCanvas", "tapToContinue").
    std::shared_ptr<const Engine::ObjectTemplate> _canvasTemplate;
    std::shared_ptr<const Engine::ObjectTemplate> _tapToContinueTemplate;

    // --- ICinematic
    [[nodiscard]] std::string Name() const override { return Owner().Name(); }
    [[nodiscard]] bool StartInAR() const override { return m_startInAR; }
    [[nodiscard]] bool StartWithComicFilter() const override { return m_startWithComicFilter; }
    [[nodiscard]] bool StartWithNoFog() const override { return m_startWithNoFog; }
    [[nodiscard]] const std::vector<std::string>& LightsToDisable() const override { return lightsToDisable; }
    using ICinematic::Play;
    std::shared_ptr<ICinematicPlayer> Play(const Core::Geometry::Xform& root,
                                           std::function<void()> onPlaybackStart) override
    {
        return Core::Singleton<ICutscenePlayback>::Require().Play(*this, root, std::move(onPlaybackStart));
    }

    [[nodiscard]] bool IsSkippable() const { return _isSkippable; }
    [[nodiscard]] const std::vector<AbstractActor*>& Actors() const { return _actor; }
    // Appends an authored actor (a component on a child object of the cutscene's object); the layer tables are
    // worked out again.
    void AddActor(AbstractActor& actor)
    {
        _actor.push_back(&actor);
        _maskToLayer.reset();
        _maskToMask.reset();
    }

    // For 0: DefaultNextId when at least 1, else -1. Otherwise the NextId of the first row with that id, -1 when
    // there is none.
    [[nodiscard]] int GetNextSegmentID(int segmentId) const;

    // The engine layer of an actor's layer mask: 24 onwards for the first eight distinct masks of the actors in
    // order, 0 for later ones, for a negative mask and for a mask no actor uses; a mask of 256 or more is returned
    // as it is.
    [[nodiscard]] int LayerMaskToLayerIndex(int mask) const;
    // CHARACTER_LAYER for a negative mask, else LayerMaskToLayerIndex.
    [[nodiscard]] int CharacterLayerMaskToLayerIndex(int mask) const
    {
        return mask < 0 ? CHARACTER_LAYER : LayerMaskToLayerIndex(mask);
    }
    // The culling mask that shows an actor's layer mask: the engine's default layers (0 to 7) and the scene layers
    // (8 to 23) as asked, plus the layer of every actor mask that shares a bit with it. Kept per mask and flags. A
    // negative mask is returned as it is.
    [[nodiscard]] int LayerMaskToMask(int mask, bool includeDefaultLayers, bool includeSceneLayers) const;

    // A new skip button from the template under root; null without a template.
    Engine::GameObject* InstantiateSkipCinematicUI(Engine::Transform& root) const;
    void CleanUpSkipCinematicUI(Engine::GameObject* ui) const
    {
        if (ui != nullptr)
            ui->GetRuntime().Destroy(*ui);
    }
    // Makes the canvas and the indicator on first use, then shows the indicator. They go under the cutscene's object
    // while that is live in its scene; a cutscene loaded as content is an inactive template whose children never
    // show, so they go under `stage` then (the playback's root, which the actions hand in), and are made again for a
    // later playback once that root has gone.
    void ShowTapToContinueUI(Engine::Transform* stage = nullptr);
    // Nothing before the first ShowTapToContinueUI.
    void HideTapContinueUI()
    {
        if (Engine::GameObject* tap = _tapToContinueUI.Get())
            tap->SetActive(false);
    }
    [[nodiscard]] Engine::GameObject* TapToContinueUI() const { return _tapToContinueUI.Get(); }
    // ShowTapToContinueUI has an indicator to show: made already, or a template to make it from.
    [[nodiscard]] bool HasTapToContinueUI() const
    {
        return _tapToContinueUI.Get() != nullptr || _tapToContinueTemplate != nullptr;
    }

private:
    static constexpr int kMaskCount = 256;

    std::vector<AbstractActor*> _actor;
    mutable std::optional<std::array<int, kMaskCount>> _maskToLayer;
    // One table per combination of the two include flags.
    // (Layer 31 makes a mask negative, so an empty entry is none rather than -1.)
    mutable std::optional<std::array<std::optional<int>, 4 * kMaskCount>> _maskToMask;
    Engine::ObjectRef _canvas;
    Engine::ObjectRef _tapToContinueUI;
};

} // namespace Ruvadi::Cinematics
