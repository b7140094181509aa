/*
 * Builds the two-speaker talking-head scene in code and registers it under its script name.
 * Registration first creates one holder object per speaker, then builds the script, whose lines
 * find those holders by name; that order is required. The stage is only described at registration:
 * its objects come into being when the template is instantiated. Layout documents go through a
 * cache tied to one runtime, while the speaker templates are built once per process and shared. A
 * missing document or component leaves its field unset instead of stopping the build.
 */
#include "standin/TalkingHeadContent.h"

#include "app/common/AppLog.h"
#include "avatar/mesh/SimpleMeshAssembler.h"
#include "cinematics/CutsceneKinds.h"
#include "cinematics/FlowActionKinds.h"
#include "cinematics/THCinematicLineData.h"
#include "cinematics/THCinematicScriptData.h"
#include "cinematics/THCinematicStage.h"
#include "cinematics/ui/TapToContinueUI.h"
#include "core/Singleton.h"
#include "engine/AssetTable.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/RectTransform.h"
#include "standin/CinematicContent.h"
#include "standin/DialogueContent.h"

#include <map>
#include <string>
#include <utility>

namespace Ruvadi::App
{
namespace
{

// The documents the talking-head stage is made of.
constexpr const char* kBoxDocument = "ui/cinematics/DialogBox.layout";
constexpr const char* kCanvasDocument = "ui/cinematics/DialogBoxCanvas.layout";
// Where the stage's box and its tap hint stand, in reference units (1080 × 2340): the box's top below the top of the
// screen, the hint above its bottom, both within the band the map's bars leave free.
constexpr float kBoxTop = 640.0f;
constexpr float kTapTextBottom = 1040.0f;
// The tap hint is placed by its local position, from the middle of the screen with y upwards.
constexpr float kReferenceHeight = 2340.0f;

constexpr std::array<std::string_view, 2> kSpeakers{"Mirel", "Torrin"};

// The one place that forms the name used as key in Speakers(), as the holder object's name and in
// the lookup from the script. "Mirel" becomes "Ent_Mirel"; forming it differently elsewhere would
// break those lookups.
std::string SpeakerModelName(std::string_view speaker)
{
    std::string name = "Ent_";
    name += speaker;
    return name;
}

// The loaded documents, kept for the run (each is loaded once, on first use).
struct Documents
{
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, std::shared_ptr<const Engine::ObjectTemplate>, std::less<>> Loaded;
    // Kept only to compare addresses and see whether the cache belongs to the runtime at hand; it
    // is not dereferenced.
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
    // Templates are loaded through a particular runtime, so a change of runtime empties the cache
    // before the lookup. Alternating between two runtimes would therefore reload documents each
    // time.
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
    // A failed load is stored as null as well, so a broken document is logged once per runtime and
    // not on each request. Callers have to test the result for null.
    documents.Loaded.emplace(std::string(path), made);
    return made;
}

// A speaker's model (an object with its animator) and the template a mesh actor names, which carries the factory
// that copies the model.
struct SpeakerAssets
{
    std::shared_ptr<const Engine::ObjectTemplate> Model;
    std::shared_ptr<const Engine::ObjectTemplate> Factory;
};

SpeakerAssets MakeSpeakerAssets(std::string_view speaker)
{
    const std::string name = SpeakerModelName(speaker);
    SpeakerAssets assets;
    // The builder captures its own copy of the name, because it runs later, when the string_view
    // passed in may no longer be valid.
    assets.Model = std::make_shared<Engine::ObjectTemplate>(name + "Model",
                                                            [name](Engine::Runtime& runtime) -> Engine::GameObject&
                                                            {
                                                                auto& made = runtime.CreateObject(name + "Model");
                                                                made.AddComponent<Engine::Animator>();
                                                                return made;
                                                            });
    // The captured shared pointer keeps the model template alive as long as the factory template
    // exists. Instantiating the factory creates a holder that refers to the model template; it
    // does not create the model itself.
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

const std::map<std::string, SpeakerAssets, std::less<>>& Speakers()
{
    // Built on first use and then shared. No runtime is needed here, since the builders receive
    // one as a parameter when they are instantiated.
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
    return std::make_shared<Engine::ObjectTemplate>(
        "THCStage_Fixture",
        [](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            auto& root = runtime.CreateObject("THCStage_Fixture");
            auto& stage = root.AddComponent<Cinematics::THCinematicStage>();
            // Makes a named object under the root at a position local to it. It captures the
            // builder's locals by reference, so it must not be kept beyond this builder.
            const auto child = [&](const char* name, Engine::Vector3 at) -> Engine::GameObject&
            {
                auto& made = runtime.CreateObject(name);
                made.GetTransform().SetParent(&root.GetTransform());
                made.GetTransform().LocalPosition = at;
                return made;
            };
            // The camera sits 4 units in front of the anchors' plane at a height of 1.5, and the
            // anchors stand 2.4 units apart, evenly about its x position.
            auto& camera = child("ForegroundCamera", {0.0f, 1.5f, -4.0f});
            camera.AddComponent<Engine::Camera>();
            stage._foregroundCamera = &camera;
            stage._anchorPoints = {&child("LeftAnchor", {-1.2f, 0.0f, 0.0f}),
                                   &child("RightAnchor", {1.2f, 0.0f, 0.0f})};
            // The document is fetched with the runtime that instantiates the stage. If it cannot
            // be loaded the stage still comes up, with _canvas and _dialogContainer left as they
            // were.
            if (const auto canvas = Document(runtime, kCanvasDocument))
            {
                Engine::GameObject& made = canvas->Instantiate(runtime, &root.GetTransform());
                stage._canvas = &made;
                if (Engine::Transform* container = made.GetTransform().Find("Container"))
                {
                    stage._dialogContainer = &container->Owner();
                    // The boxes stand in the middle of the screen, clear of the map's bars above and below.
                    if (auto* rect = Engine::RectTransform::Of(container->Owner()))
                        (void)rect->SetOffsetMax({-72.0f, -kBoxTop});
                }
            }
            if (const auto prompt = DialogueTemplate(runtime, kTapPromptTemplate))
            {
                Engine::GameObject& made = prompt->Instantiate(runtime, &root.GetTransform());
                // Converts a distance from the bottom edge to an offset from the middle: 1040 -
                // 2340 / 2 = -130, so the hint stands 130 units below the centre.
                if (auto* tap = made.GetComponent<Cinematics::UI::TapToContinueUI>())
                    tap->OverrideTextPosition(0.0f, kTapTextBottom - kReferenceHeight / 2.0f);
                // The prompt starts hidden; the stage keeps a pointer to it so that it can be
                // shown later.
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
    auto script = std::make_shared<Cinematics::THCinematicScriptData>(std::string(kTalkingHeadFixture), runtime);
    script->StageTemplate(MakeStage());
    // Fetched once and shared by the four lines. After a failed load it is null, and the lines
    // carry that null as their dialog template.
    const auto box = Document(runtime, kBoxDocument);
    for (int i = 0; i < 4; ++i)
    {
        const std::string_view speaker = kSpeakers[static_cast<std::size_t>(i % 2)];
        auto line = std::make_shared<Cinematics::THCinematicLineData>();
        // The index starts at 0 but the text keys at 1, giving "thc_Fixture.Line1" to
        // "thc_Fixture.Line4".
        line->textKey = std::string(kTalkingHeadFixture) + ".Line" + std::to_string(i + 1);
        line->nameKey = std::string(speaker);
        const std::string factory = SpeakerModelName(speaker);
        // Matches a child of the factories object by name, so the holders must exist and be
        // parented before this runs. Without a match the line keeps no mesh template.
        if (Engine::Transform* holder = factories.GetTransform().Find(factory))
            line->meshTemplate = holder->Owner().GetComponentShared<Avatar::Mesh::SimpleMeshAssembler>();
        line->side = i % 2 == 0 ? Cinematics::StageSide::Left : Cinematics::StageSide::Right;
        // The two yaw angles mirror each other about 180 degrees, 30 to either side, so that the
        // speakers on the left and right are turned symmetrically.
        line->meshOffsetRot = {0.0f, i % 2 == 0 ? 150.0f : 210.0f, 0.0f};
        line->idleAnimClip = FixtureClip(kFixtureIdleClip);
        // Index 1 is the second line, which belongs to "Torrin" on the right.
        if (i == 1)
            line->gestureAnimClip = FixtureClip(kFixtureWaveClip);
        line->dialogTemplate = box;
        script->elements.push_back(std::move(line));
    }
    return script;
}

} // namespace

std::shared_ptr<const Engine::ObjectTemplate> TalkingHeadSpeakerModel(std::string_view name)
{
    // Expects the full name with its prefix: "Ent_Mirel" is found, "Mirel" is not. It hands out
    // the factory template, not the bare model.
    const auto& speakers = Speakers();
    const auto found = speakers.find(name);
    return found != speakers.end() ? found->second.Factory : nullptr;
}

Core::Result<void> AddFlowCutsceneKinds(Cinematics::ICutsceneKinds& kinds)
{
    // The lookup captures nothing and asks for the current runtime on each call, so the kinds hold
    // no reference to a runtime that might end before them.
    return Cinematics::AddFlowActionKinds(kinds,
                                          [](std::string_view name) -> std::shared_ptr<const Engine::ObjectTemplate>
                                          {
                                              // Get: a reader without an engine finds nothing
                                              auto* runtime = Core::Singleton<Engine::Runtime>::Get();
                                              return runtime != nullptr ? DialogueTemplate(*runtime, name) : nullptr;
                                          });
}

void RegisterTalkingHeadContent(Engine::Runtime& runtime)
{
    // The speakers' factories live for the run: the talking-head lines hold them.
    auto& factories = runtime.CreateObject("[dialogue speakers]", &runtime.PersistentScene());
    // This loop has to finish before MakeTalkingHeadFixture runs below, since the script finds
    // these holders by name under the factories object.
    for (std::string_view speaker : kSpeakers)
    {
        auto& holder = runtime.CreateObject(SpeakerModelName(speaker));
        holder.GetTransform().SetParent(&factories.GetTransform());
        // The find result is used without a check because Speakers() is filled from the same
        // kSpeakers list. A speaker added there gets both its map entry and its holder.
        holder.AddComponent<Avatar::Mesh::SimpleMeshAssembler>().Mesh =
            Speakers().find(SpeakerModelName(speaker))->second.Model;
    }
    runtime.Content().Register(std::string(kTalkingHeadFixture), std::make_shared<Cinematics::THCinematicScriptAsset>(
                                                                     MakeTalkingHeadFixture(runtime, factories)));
}

} // namespace Ruvadi::App
