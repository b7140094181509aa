// Feeds arbitrary bytes as a cutscene description: a template or a clear error, never a crash. A template that is
// read is also built, so every part the text could name (segments, layers, actors and actions of the kinds below,
// previous actions across actors, the dialogue and decision actions' fields) is made and taken down again.

#include "cinematics/CutsceneDescription.h"
#include "cinematics/DialogueActionKinds.h"
#include "cinematics/PlaybackSpeedAction.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/CutsceneKinds.h"
#include "cinematics/api/tests/TestPlaybackContext.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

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
    // The dialogue and decision kinds read nested lists and points of their own; they name no template here.
    (void)Cinematics::AddDialogueActionKinds(kinds, {});
    return kinds;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Cinematics::CutsceneKinds kinds = MakeKinds();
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
    runtime.Destroy(built);
    return 0;
}
