/*
 * Builds the dialogue content in code as object templates: functions that create their objects
 * when instantiated. Interface documents come through one cache, which the action kinds, the
 * registered addresses and the talking-head stage share. RegisterDialogueContent first creates the
 * speaker holders and then the script, because the script's lines look those holders up by name.
 * AddDialogueCutsceneKinds hands the cinematics code a lookup from document name to template, so a
 * document is loaded when it is asked for.
 */
#include "app/DialogueContent.h"

#include "app/AppLog.h"
#include "app/CinematicContent.h"
#include "avatar/mesh/SimpleMeshAssembler.h"
#include "cinematics/DialogueActionKinds.h"
#include "cinematics/FlowActionKinds.h"
#include "cinematics/THCinematicLineData.h"
#include "cinematics/THCinematicScriptData.h"
#include "cinematics/THCinematicStage.h"
#include "cinematics/api/CutsceneKinds.h"
#include "core/Singleton.h"
#include "engine/AssetTable.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"
#include "engine/ui/LayoutContent.h"

#include <array>
#include <map>
#include <string>
#include <utility>

namespace Ruvadi::App
{
namespace
{

// The interface documents the dialogue actions and the talking-head stage are made of, by the names the cutscene
// descriptions give them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kDocuments{{
    {"DialogBox", "ui/cinematics/DialogBox.layout"},
    {"TapToContinue", "ui/cinematics/TapToContinue.layout"},
    {"DecideOption", "ui/cinematics/DecideOption.layout"},
    {"SkipCinematic", "ui/cinematics/SkipCinematic.layout"},
}};
constexpr const char* kCanvasDocument = "ui/cinematics/DialogBoxCanvas.layout";

constexpr std::array<std::string_view, 2> kSpeakers{"Mirel", "Torrin"};

// The one place where a speaker's object name is formed, for example "Mirel" to "Ent_Mirel". The
// speaker map's keys, the holder objects and the script's search for them rely on the same result.
std::string SpeakerModelName(std::string_view speaker)
{
    std::string name = "Ent_";
    name += speaker;
    return name;
}

// The loaded documents, kept for the run (each is loaded once, on first use).
struct Documents
{
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, std::shared_ptr<const Engine::ObjectTemplate>, std::less<>> Loaded;
    const Engine::Runtime* Runtime = nullptr;
};

Documents& LoadedDocuments()
{
    static Documents s_documents;
    return s_documents;
}

std::shared_ptr<const Engine::ObjectTemplate> Document(const Engine::Runtime& runtime, std::string_view path)
{
    auto& documents = LoadedDocuments();
    // Templates are loaded against a runtime, so a call with a different one empties the cache
    // before anything is looked up.
    if (documents.Runtime != &runtime)
    {
        documents.Loaded.clear();
        documents.Runtime = &runtime;
    }
    if (const auto found = documents.Loaded.find(path); found != documents.Loaded.end())
        return found->second;
    std::string error;
    std::shared_ptr<const Engine::ObjectTemplate> made = Engine::LayoutContent::Load(runtime, path, &error);
    if (made == nullptr)
        AppLog().Error("dialogue content: {0}", error.empty() ? std::string(path) : error);
    // A failed load is stored too, as null. The error is therefore logged once per path, and later
    // calls for the same runtime answer null without trying again.
    documents.Loaded.emplace(std::string(path), made);
    return made;
}

// Answers null for a name outside kDocuments as well as for a document that failed to load; only
// the second case is logged.
std::shared_ptr<const Engine::ObjectTemplate> NamedDocument(const Engine::Runtime& runtime, std::string_view name)
{
    for (const auto& [documentName, path] : kDocuments)
        if (documentName == name)
            return Document(runtime, path);
    return nullptr;
}

// A speaker's model (an object with its animator) and the template a mesh actor names, which carries the factory
// that copies the model.
struct SpeakerAssets
{
    std::shared_ptr<const Engine::ObjectTemplate> Model;
    std::shared_ptr<const Engine::ObjectTemplate> Factory;
};

// Makes two templates that nest. Model creates the bare object with its animator; Factory creates
// a holder whose SimpleMeshAssembler points at Model. The lambdas capture the name and the model
// by value, so they stay valid after this function returns.
SpeakerAssets MakeSpeakerAssets(std::string_view speaker)
{
    const std::string name = SpeakerModelName(speaker);
    SpeakerAssets assets;
    assets.Model = std::make_shared<Engine::ObjectTemplate>(name + "Model",
                                                            [name](Engine::Runtime& runtime) -> Engine::GameObject&
                                                            {
                                                                auto& made = runtime.CreateObject(name + "Model");
                                                                made.AddComponent<Engine::Animator>();
                                                                return made;
                                                            });
    assets.Factory = std::make_shared<Engine::ObjectTemplate>(
        name,
        [name, model = assets.Model](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            auto& holder = runtime.CreateObject(name);
            holder.AddComponent<Avatar::Mesh::SimpleMeshAssembler>().Mesh = model;
            return holder;
        });
    return assets;
}

// Built on the first call and never changed afterwards. The templates take the runtime as an
// argument when instantiated, so unlike the documents they need no reset for another runtime.
const std::map<std::string, SpeakerAssets, std::less<>>& Speakers()
{
    static const auto s_speakers = []
    {
        std::map<std::string, SpeakerAssets, std::less<>> speakers;
        for (std::string_view speaker : kSpeakers)
            speakers.emplace(SpeakerModelName(speaker), MakeSpeakerAssets(speaker));
        return speakers;
    }();
    return s_speakers;
}

// The talking-head stage: a camera framing two anchors, the dialogue canvas and the tap prompt.
std::shared_ptr<const Engine::ObjectTemplate> MakeStage()
{
    // Nothing is created here: the lambda runs at each instantiation and builds a fresh stage. The
    // documents are also fetched at that point, from the cache if they are already loaded.
    return std::make_shared<Engine::ObjectTemplate>(
        "THCStage_Fixture",
        [](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            auto& root = runtime.CreateObject("THCStage_Fixture");
            auto& stage = root.AddComponent<Cinematics::THCinematicStage>();
            // Parents the new object to the stage root before placing it, so the position is
            // relative to the root and the stage can be put anywhere.
            const auto child = [&](const char* name, Engine::Vector3 at) -> Engine::GameObject&
            {
                auto& made = runtime.CreateObject(name);
                made.GetTransform().SetParent(&root.GetTransform());
                made.GetTransform().LocalPosition = at;
                return made;
            };
            auto& camera = child("ForegroundCamera", {0.0f, 1.5f, -4.0f});
            camera.AddComponent<Engine::Camera>();
            stage._foregroundCamera = &camera;
            // Left comes first, then right, 1.2 to either side of the root.
            stage._anchorPoints = {&child("LeftAnchor", {-1.2f, 0.0f, 0.0f}),
                                   &child("RightAnchor", {1.2f, 0.0f, 0.0f})};
            // If the canvas document does not load, the stage is still built, with its canvas and
            // container fields left as the component set them. The prompt below is handled the
            // same way.
            if (const auto canvas = Document(runtime, kCanvasDocument))
            {
                Engine::GameObject& made = canvas->Instantiate(runtime, &root.GetTransform());
                stage._canvas = &made;
                // The container is searched for in the copy just made, not in the template, so
                // each stage refers to its own.
                if (Engine::Transform* container = made.GetTransform().Find("Container"))
                    stage._dialogContainer = &container->Owner();
            }
            if (const auto prompt = NamedDocument(runtime, "TapToContinue"))
            {
                Engine::GameObject& made = prompt->Instantiate(runtime, &root.GetTransform());
                // The prompt starts hidden; the stage gets a reference to it through the field set
                // next.
                made.SetActive(false);
                stage._tapToContinueUI = &made;
            }
            return root;
        });
}

// Four lines alternating between the two speakers; the second has a gesture.
std::shared_ptr<Cinematics::THCinematicScriptData> MakeTalkingHeadFixture(Engine::Runtime& runtime,
                                                                          Engine::GameObject& factories)
{
    // The factories object must already have the speakers' holders as children, because each line
    // takes its mesh component from there.
    auto script = std::make_shared<Cinematics::THCinematicScriptData>(std::string(kTalkingHeadFixture), runtime);
    script->StageTemplate(MakeStage());
    const auto box = NamedDocument(runtime, "DialogBox");
    for (int i = 0; i < 4; ++i)
    {
        // Even indices give Mirel on the left, odd ones Torrin on the right. For i = 1 the line
        // gets the key "thc_Fixture.Line2", the name "Torrin", the right side, a turn of 210 and
        // the wave clip.
        const std::string_view speaker = kSpeakers[static_cast<std::size_t>(i % 2)];
        auto line = std::make_shared<Cinematics::THCinematicLineData>();
        line->textKey = std::string(kTalkingHeadFixture) + ".Line" + std::to_string(i + 1);
        line->nameKey = std::string(speaker);
        const std::string factory = SpeakerModelName(speaker);
        // The line shares ownership of the component on the holder. If no child has that name, the
        // line keeps its default meshTemplate.
        if (Engine::Transform* holder = factories.GetTransform().Find(factory))
            line->meshTemplate = holder->Owner().GetComponentShared<Avatar::Mesh::SimpleMeshAssembler>();
        line->side = i % 2 == 0 ? Cinematics::StageSide::Left : Cinematics::StageSide::Right;
        // 150 and 210 lie 30 to either side of 180, so the two speakers are turned as mirror
        // images of each other.
        line->meshOffsetRot = {0.0f, i % 2 == 0 ? 150.0f : 210.0f, 0.0f};
        line->idleAnimClip = FixtureClip(kFixtureIdleClip);
        if (i == 1)
            line->gestureAnimClip = FixtureClip(kFixtureWaveClip);
        // All four lines share this one template; it is null when the document could not be
        // loaded.
        line->dialogTemplate = box;
        script->elements.push_back(std::move(line));
    }
    return script;
}

} // namespace

// Answers the Factory template, whose object carries the assembler, and not the bare model.
std::shared_ptr<const Engine::ObjectTemplate> DialogueSpeakerModel(std::string_view name)
{
    const auto& speakers = Speakers();
    const auto found = speakers.find(name);
    return found != speakers.end() ? found->second.Factory : nullptr;
}

Core::Result<void> AddDialogueCutsceneKinds(Cinematics::CutsceneKinds& kinds)
{
    auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // Get: without an engine no document can load
    // Keeps the raw runtime pointer found at this moment. With no engine now, the lookup goes on
    // answering null even if one is created later, and it must not be called once that runtime is
    // gone.
    const auto lookup = [runtime](std::string_view name) -> std::shared_ptr<const Engine::ObjectTemplate>
    {
        return runtime != nullptr ? NamedDocument(*runtime, name) : nullptr;
    };
    if (auto added = Cinematics::AddFlowActionKinds(kinds, lookup); !added)
        return added;
    // ShowDialogBox stands for the whole dialogue set: if it is already registered, the set is not
    // added again and the call succeeds.
    if (kinds.HasActionKind(Cinematics::DialogueActionKindNames::ShowDialogBox))
        return Core::Result<void>::Ok();
    Cinematics::DialogueKindAssets assets;
    assets.Template = lookup;
    return Cinematics::AddDialogueActionKinds(kinds, std::move(assets));
}

void RegisterDialogueContent(Engine::Runtime& runtime)
{
    // An address is registered only when its document loaded. The lambda shares ownership of the
    // template, so it outlives a clearing of the cache.
    for (const auto& [address, name] :
         {std::pair{"prefab_SkipCinematicUI", "SkipCinematic"}, std::pair{"DecideOption_UI", "DecideOption"}})
        if (const auto document = NamedDocument(runtime, name))
            runtime.Content().Register(
                address, [document](Engine::Runtime& r) -> Engine::GameObject& { return document->Instantiate(r); });
    // The speakers' factories live for the run: the talking-head lines hold them.
    auto& factories = runtime.CreateObject("[dialogue speakers]", &runtime.PersistentScene());
    for (std::string_view speaker : kSpeakers)
    {
        // The name must be the one MakeTalkingHeadFixture searches for, and the holder must be a
        // child of factories before the script is made below.
        auto& holder = runtime.CreateObject(SpeakerModelName(speaker));
        holder.GetTransform().SetParent(&factories.GetTransform());
        holder.AddComponent<Avatar::Mesh::SimpleMeshAssembler>().Mesh =
            Speakers().find(SpeakerModelName(speaker))->second.Model;
    }
    runtime.Content().Register(std::string(kTalkingHeadFixture), std::make_shared<Cinematics::THCinematicScriptAsset>(
                                                                     MakeTalkingHeadFixture(runtime, factories)));
}

} // namespace Ruvadi::App
