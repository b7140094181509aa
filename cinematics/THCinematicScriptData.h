#pragma once
// A talking-head script: its elements (lines, and scripts played within it on the same stage), in order, the
// stage template they play on and the scene lights it switches off. It is a cinematic, played like a cutscene:
// Play instantiates the stage at the root's position and rotation (not its scale; an all-zero rotation counts as
// none) and starts a THCinematicScriptPlayer on it, which the owner disposes after OnPlayComplete. onPlaybackStart
// runs when the first line starts. Content holds it as a THCinematicScriptAsset (the road finds it through
// ICinematicAsset). Shared and not changed by playback; main thread only.
//
//     auto script = std::make_shared<THCinematicScriptData>("thc_Fixture", runtime);
//     script->StageTemplate(stageTemplate);
//     script->elements = {line0, line1};
//     runtime.Content().Register("thc_Fixture", std::make_shared<THCinematicScriptAsset>(script));

#include "cinematics/AbstractTHCinematicData.h"
#include "cinematics/CinematicHelper.h"
#include "cinematics/api/ICinematic.h"
#include "engine/DataAsset.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class ObjectTemplate;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics
{

class THCinematicScriptData final : public AbstractTHCinematicData, public ICinematic
{
public:
    THCinematicScriptData(std::string name, Engine::Runtime& runtime) : _name(std::move(name)), m_runtime(runtime) {}

    std::vector<std::shared_ptr<const AbstractTHCinematicData>> elements;
    std::vector<std::string> lightsToDisable;

    [[nodiscard]] const std::shared_ptr<const Engine::ObjectTemplate>& StageTemplate() const { return _stageTemplate; }
    void StageTemplate(std::shared_ptr<const Engine::ObjectTemplate> stage) { _stageTemplate = std::move(stage); }
    // The engine the stages are made in.
    [[nodiscard]] Engine::Runtime& GetRuntime() const { return m_runtime; }

    // --- ICinematic
    [[nodiscard]] std::string Name() const override { return _name; }
    [[nodiscard]] bool StartInAR() const override { return false; }
    [[nodiscard]] bool StartWithComicFilter() const override { return false; }
    [[nodiscard]] bool StartWithNoFog() const override { return false; }
    [[nodiscard]] const std::vector<std::string>& LightsToDisable() const override { return lightsToDisable; }
    using ICinematic::Play;
    // Null (logged) without a stage template, or when the template has no THCinematicStage on its root.
    std::shared_ptr<ICinematicPlayer> Play(const Core::Geometry::Xform& root,
                                           std::function<void()> onPlaybackStart) override;

    // A script within a script: a player of its own on the same stage, which it does not own.
    [[nodiscard]] std::shared_ptr<AbstractTHCinematicPlayer> GetPlayer(AbstractTHCinematicPlayer* parent,
                                                                       THCinematicStage& stage) const override;

private:
    std::string _name;
    std::shared_ptr<const Engine::ObjectTemplate> _stageTemplate;
    Engine::Runtime& m_runtime;
};

// The content asset of a script, under the script's name.
class THCinematicScriptAsset final : public Engine::DataAsset, public ICinematicAsset
{
public:
    explicit THCinematicScriptAsset(std::shared_ptr<THCinematicScriptData> script)
        : DataAsset(script->Name()), m_script(std::move(script))
    {
    }
    [[nodiscard]] ICinematic& AsCinematic() override { return *m_script; }
    [[nodiscard]] const std::shared_ptr<THCinematicScriptData>& Script() const { return m_script; }

private:
    std::shared_ptr<THCinematicScriptData> m_script;
};

} // namespace Ruvadi::Cinematics
