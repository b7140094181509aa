// Feeds arbitrary bytes as a cutscene description: a template or a clear error, never a crash. A template that is
// read is also built, so every part the text could name (segments, layers, actors and actions of the kinds below,
// previous actions across actors, the dialogue and decision actions' fields) is made and taken down again. The
// actions it names are stepped for three seconds of frames on actors that keep what is written to them: authored
// values never crash or stall a step. A standalone text manager stands in for the one boot installs before any
// cutscene plays, which the dialogue actions read the speakers' names from.

#include "cinematics/CutsceneDescription.h"
#include "cinematics/CutsceneKinds.h"
#include "cinematics/DialogueActionKinds.h"
#include "cinematics/MotionActionKinds.h"
#include "cinematics/PlaybackSpeedAction.h"
#include "cinematics/actors/StageEffectKinds.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/tests/TestPlaybackContext.h"
#include "core/Singleton.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/text/TextManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace
{

using namespace Ruvadi;

Cinematics::CutsceneKinds MakeKinds()
{
    Cinematics::CutsceneKinds kinds;
    (void)kinds.AddActorKind("PlainActor",
                             Cinematics::CutsceneKinds::PlainActor<Cinematics::Testing::PlainActor>("PlainActor"));
    (void)kinds.AddActionKind("PlaybackSpeedAction",
                              [](Engine::GameObject& object, const nlohmann::json& fields,
                                 const Cinematics::KindReadScope& scope) -> Core::Result<Cinematics::AbstractAction*>
                              {
                                  auto& action = object.AddComponent<Cinematics::PlaybackSpeedAction>();
                                  Cinematics::KindFields read(fields, "PlaybackSpeedAction");
                                  read.Float("speed", action._playbackSpeed);
                                  read.Int("duration", action._duration, 0, 1 << 20);
                                  Cinematics::AbstractActor* target = nullptr;
                                  read.Actor("target", scope, target);
                                  read.OnlyKnown({"speed", "duration", "target"});
                                  return read.Finish<Cinematics::AbstractAction>(action);
                              });
    (void)Cinematics::AddMotionActionKinds(kinds);
    // The light, effect, sound, portal and AR kinds, without content: names of templates and dispatchers are refused.
    (void)Cinematics::Actors::AddStageEffectKinds(kinds, {});
    // The dialogue and decision kinds read nested lists and points of their own; they name no template here.
    (void)Cinematics::AddDialogueActionKinds(kinds, {});
    // One template a cutscene's own fields may name ("tapToContinue", "tapCanvas"): a plain object.
    kinds.SetCutsceneTemplates(
        [](std::string_view name) -> std::shared_ptr<const Engine::ObjectTemplate>
        {
            if (name != "prompt")
                return nullptr;
            return std::make_shared<Engine::ObjectTemplate>("prompt",
                                                            [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                            { return runtime.CreateObject("prompt"); });
        });
    return kinds;
}

// Every actor's instance with its actions, stepped in every segment at once (a fuzzed description's segments need
// not be reachable), then disposed.
void StepActions(const Cinematics::Cutscene& cutscene)
{
    Cinematics::Testing::TestPlaybackContext context(/*simulation=*/false);
    context.Segment = 0;
    std::vector<std::unique_ptr<Cinematics::AbstractActorInstance>> instances;
    for (Cinematics::AbstractActor* actor : cutscene.Actors())
        if (auto made = actor->InstantiateActor(context))
            instances.push_back(std::move(*made));
    for (auto& instance : instances)
        instance->Fixup(context);
    constexpr int kFrames = 90;
    for (int frame = 0; frame < kFrames; ++frame)
        for (auto& instance : instances)
            for (int segment = 0; segment < instance->SegmentCount(); ++segment)
                (void)instance->Tick(static_cast<float>(frame), segment);
    for (auto& instance : instances)
        instance->Dispose();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Cinematics::CutsceneKinds kinds = MakeKinds();
    static UI::Framework::Text::TextManager texts;
    const auto textsSwap = Core::Singleton<UI::Framework::ITextManager>::Temp(texts);
    Engine::AppInfo app;
    app.FirstScene.clear();
    Engine::Runtime runtime(std::make_shared<Engine::ManualClock>(), app, Engine::DeviceInfo{});
    const auto made = Cinematics::CutsceneDescription::Read(std::string_view(reinterpret_cast<const char*>(data), size),
                                                            kinds, runtime);
    if (!made)
    {
        if (made.Error().Message.empty())
            std::abort();
        return 0;
    }
    Engine::GameObject& built = (*made)->Instantiate(runtime);
    auto* cutscene = built.GetComponent<Cinematics::Cutscene>();
    if (cutscene == nullptr)
        std::abort();
    for (const auto* actor : cutscene->Actors())
        (void)cutscene->LayerMaskToMask(actor->LayerMask(), true, false);
    StepActions(*cutscene);
    runtime.Destroy(built);
    return 0;
}
