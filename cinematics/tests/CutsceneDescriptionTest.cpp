// Cutscene descriptions read over a kinds registry of the test's own: what they build, and a table of the
// descriptions they refuse.

#include "cinematics/CutsceneDescription.h"

#include "cinematics/CutsceneKinds.h"
#include "cinematics/PlaybackSpeedAction.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/tests/TestPlaybackContext.h"
#include "engine/AssetTable.h"
#include "engine/ObjectTemplate.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace Ruvadi::Cinematics
{
namespace
{

// Fixture with a kinds registry of its own, so the descriptions below can name just two kinds,
// PlainActor and PlaybackSpeedAction, and one template, "prompt". Any other name in a description
// has to end in a refusal, and several rows of the table of bad descriptions depend on that.
class CutsceneDescriptionTest : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        ASSERT_TRUE(Kinds.AddActorKind("PlainActor", CutsceneKinds::PlainActor<Testing::PlainActor>("PlainActor")));
        // The reader adds the component first and then fills it from the JSON, so a field left out
        // keeps the component's default. A wrong type or an unknown key comes back as an error
        // from Finish; the table's row with "speed": "fast" takes this path. The names given to
        // OnlyKnown have to match the fields read above it, or a valid field would be refused.
        ASSERT_TRUE(Kinds.AddActionKind("PlaybackSpeedAction",
                                        [](Engine::GameObject& object, const nlohmann::json& fields,
                                           const KindReadScope&) -> Core::Result<AbstractAction*>
                                        {
                                            auto& action = object.AddComponent<PlaybackSpeedAction>();
                                            KindFields read(fields, "PlaybackSpeedAction");
                                            read.Float("speed", action._playbackSpeed);
                                            read.OnlyKnown({"speed"});
                                            return read.Finish<AbstractAction>(action);
                                        }));
        // Template names are resolved through this callback. An empty pointer means "no such
        // template", which is how "banner" in tapToContinue gets refused while "prompt" is
        // accepted.
        Kinds.SetCutsceneTemplates(
            [this](std::string_view name)
            { return name == "prompt" ? Prompt : std::shared_ptr<const Engine::ObjectTemplate>(); });
    }

    CutsceneKinds Kinds;
    // Shared, so the build test can compare pointers and see that the cutscene holds this very
    // template and not another one with the same name.
    std::shared_ptr<const Engine::ObjectTemplate> Prompt = std::make_shared<Engine::ObjectTemplate>(
        "prompt", [](Engine::Runtime& runtime) -> Engine::GameObject& { return runtime.CreateObject("prompt"); });
};

// Serves both as text for Read and as the content of a file in the folder test. Segment 0 has no
// row: its successor comes from defaultNextId. "Fast" has no fields, "Empty" has neither layer
// mask nor actions, and "Slow" starts at a negative frame, so defaults and clamping are covered by
// one description.
constexpr const char* kTwoSegments = R"({
  "name": "cine_Two", "defaultNextId": 1, "timeScale": 1.5, "lightsToDisable": ["sun"], "skippable": true,
  "tapToContinue": "prompt",
  "segments": [{"id": 1, "name": "Second", "nextId": 0}],
  "actors": [
    {"kind": "PlainActor", "name": "Hero", "layerMask": 1, "actions": [
      {"kind": "PlaybackSpeedAction", "name": "Slow", "segment": 0, "startFrame": -3, "fields": {"speed": 0.5}},
      {"kind": "PlaybackSpeedAction", "name": "Fast", "segment": 1, "startFrame": 10, "previous": ["Slow"],
       "enabled": false}]},
    {"kind": "PlainActor", "name": "Empty"}]})";

TEST_F(CutsceneDescriptionTest, ADescriptionBuildsItsCutsceneActorsAndActions)
{
    const auto made = CutsceneDescription::Read(kTwoSegments, Kinds, *Runtime);
    ASSERT_TRUE(made) << made.Error().Message;
    // A frame passes between reading and instantiating, so what Read returns has to stay usable
    // after the frame in which it was read.
    Frame();
    Engine::GameObject& root = (*made)->Instantiate(*Runtime);
    auto* cutscene = root.GetComponent<Cutscene>();
    ASSERT_NE(cutscene, nullptr);
    EXPECT_EQ(cutscene->Name(), "cine_Two");
    EXPECT_EQ(cutscene->DefaultNextId, 1);
    EXPECT_EQ(cutscene->TimeScale, 1.5f);
    EXPECT_TRUE(cutscene->IsSkippable());
    EXPECT_EQ(cutscene->LightsToDisable(), std::vector<std::string>{"sun"});
    EXPECT_EQ(cutscene->_tapToContinueTemplate, Prompt);
    EXPECT_EQ(cutscene->_canvasTemplate, nullptr) << "no canvas named: the prompt goes under the cutscene";
    // Segment 0 takes defaultNextId, 1, and segment 1 takes the nextId of its own row, 0.
    EXPECT_EQ(cutscene->GetNextSegmentID(0), 1);
    EXPECT_EQ(cutscene->GetNextSegmentID(1), 0);
    ASSERT_EQ(cutscene->Actors().size(), 2u);
    const AbstractActor& hero = *cutscene->Actors()[0];
    EXPECT_EQ(hero.Owner().Name(), "Hero");
    EXPECT_EQ(hero.LayerMask(), 1);
    EXPECT_EQ(hero.OwningCutscene(), cutscene);
    EXPECT_EQ(cutscene->Actors()[1]->LayerMask(), -1) << "no layer mask is none";
    EXPECT_TRUE(cutscene->Actors()[1]->AllActions().empty());
    ASSERT_EQ(hero.AllActions().size(), 2u);
    // A cast to a reference throws std::bad_cast if the kind built another type, so a wrong
    // component fails the test here and not at a later field.
    const auto& slow = dynamic_cast<const PlaybackSpeedAction&>(*hero.AllActions()[0]);
    const AbstractAction& fast = *hero.AllActions()[1];
    EXPECT_EQ(slow._playbackSpeed, 0.5f);
    EXPECT_EQ(slow.RelStartFrame(), 0) << "-3 is stored as 0";
    EXPECT_EQ(fast.SegmentId(), 1);
    EXPECT_EQ(fast.RelStartFrame(), 10);
    EXPECT_FALSE(fast.IsEnabled());
    ASSERT_EQ(fast.Previous().size(), 1u);
    // The name "Slow" in "previous" has become a pointer to the action built in this instance, so
    // the order of the actions no longer depends on names.
    EXPECT_EQ(fast.Previous()[0], &slow);
    EXPECT_EQ(fast.Actor(), &hero);
}

TEST_F(CutsceneDescriptionTest, BadDescriptionsAreRefusedWithTheirReason)
{
    // Each row breaks one rule in an otherwise small description, so the reason in the message can
    // be tied to that rule. The range rows show that 256 is refused as a segment id, both in
    // defaultNextId and in an action's segment, and 300 as a layer mask.
    const struct
    {
        const char* Text;
        // Part of the expected message, matched as a substring, so the wording around it may
        // change without touching the table.
        const char* Reason;
    } cases[] = {
        {"", "not JSON"},
        {"[1, 2", "not JSON"},
        {"[]", "the cutscene is not an object"},
        {R"({"actors": []})", "has no name"},
        {R"({"name": "a/b"})", "without '/'"},
        {R"({"name": "c", "colour": 1})", "unknown field 'colour'"},
        {R"({"name": "c", "defaultNextId": 256})", "'defaultNextId' is outside"},
        {R"({"name": "c", "timeScale": -1})", "'timeScale' is outside"},
        {R"({"name": "c", "tapToContinue": "banner"})", "field 'tapToContinue' names no template 'banner'"},
        {R"({"name": "c", "tapCanvas": 3})", "field 'tapCanvas' is not a text"},
        {R"({"name": "c", "segments": [{"id": 1}, {"id": 1}]})", "repeats the id 1"},
        {R"({"name": "c", "segments": [{"name": "x"}]})", "segment 0 has no id"},
        {R"({"name": "c", "actors": {}})", "'actors' is not a list"},
        {R"({"name": "c", "actors": [{"name": "A"}]})", "actor 0 has no kind"},
        {R"({"name": "c", "actors": [{"kind": "Nope", "name": "A"}]})", "Nope"},
        {R"({"name": "c", "actors": [{"kind": "PlainActor", "name": "A"}, {"kind": "PlainActor", "name": "A"}]})",
         "repeats the actor name 'A'"},
        {R"({"name": "c", "actors": [{"kind": "PlainActor", "name": "A", "fields": {"x": 1}}]})", "'x'"},
        {R"({"name": "c", "actors": [{"kind": "PlainActor", "name": "A", "layerMask": 300}]})", "'layerMask'"},
        {R"({"name": "c", "actors": [{"kind": "PlainActor", "name": "A", "actions": [
            {"kind": "PlaybackSpeedAction", "name": "S", "segment": 256}]}]})",
         "'segment' is outside"},
        {R"({"name": "c", "actors": [{"kind": "PlainActor", "name": "A", "actions": [
            {"kind": "PlaybackSpeedAction", "name": "S", "fields": {"speed": "fast"}}]}]})",
         "'speed' is not a number"},
        {R"({"name": "c", "actors": [{"kind": "PlainActor", "name": "A", "actions": [
            {"kind": "PlaybackSpeedAction", "name": "S", "previous": ["T"]}]}]})",
         "follows 'T', which is no action"},
        {R"({"name": "c", "actors": [{"kind": "PlainActor", "name": "A", "actions": [
            {"kind": "PlaybackSpeedAction", "name": "S", "previous": ["S"]}]}]})",
         "follows itself"},
        {R"({"name": "c", "actors": [{"kind": "PlainActor", "name": "A", "actions": [
            {"kind": "PlaybackSpeedAction", "name": "S"}, {"kind": "PlaybackSpeedAction", "name": "S"}]}]})",
         "repeats the action name 'S'"},
    };
    // Registry and runtime are shared by all rows, so a refused read must not leave anything in
    // them that changes the result of the next row.
    for (const auto& c : cases)
    {
        const auto made = CutsceneDescription::Read(c.Text, Kinds, *Runtime);
        ASSERT_FALSE(made) << c.Text;
        EXPECT_NE(made.Error().Message.find(c.Reason), std::string::npos) << c.Text << "\n" << made.Error().Message;
    }
    // Forty opening and forty closing brackets are well-formed JSON, so the refusal has to come
    // from the depth of the nesting and not from the syntax.
    std::string deep(40, '[');
    deep += std::string(40, ']');
    const auto tooDeep = CutsceneDescription::Read(deep, Kinds, *Runtime);
    ASSERT_FALSE(tooDeep);
    EXPECT_NE(tooDeep.Error().Message.find("deeper"), std::string::npos);
    Frame();
    // The rows that get past the name check call their cutscene "c", so a root object left over
    // from a refused read would be found under that name.
    EXPECT_EQ(Runtime->Find("c"), nullptr) << "a refused description leaves nothing behind";
}

TEST_F(CutsceneDescriptionTest, AFolderRegistersItsDescriptionsByIdAndABadOneLoadsAsNoCutscene)
{
    // The process id in the folder name keeps test processes that run at the same time from
    // writing into each other's files.
    const auto folder = std::filesystem::temp_directory_path() / ("ruvadi-cutscenes-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "sub");
    // The temporary stream closes at the end of the statement, so the file is completely written
    // before the folder is registered. This one lies in a subfolder to show that the search goes
    // below the top folder.
    std::ofstream(folder / "sub" / "cine_Two.cutscene.json") << kTwoSegments;
    std::ofstream(folder / "cine_Bad.cutscene.json") << "{";
    // It lacks the .cutscene.json ending, so it must not turn up among the ids.
    std::ofstream(folder / "other.json") << "{}";
    std::string error;
    const auto ids = CutsceneDescription::RegisterFolder(Runtime->Content(), folder, &error);
    // The id is the file name without that ending and without the subfolder, and the ids come
    // sorted. cine_Bad is listed and no error is set although its text is just "{", so the text is
    // not judged at registration.
    EXPECT_EQ(ids, (std::vector<std::string>{"cine_Bad", "cine_Two"}));
    EXPECT_TRUE(error.empty()) << error;
    // Loading finds the kinds through this singleton. It is installed after the registration,
    // which therefore works without it, and has to be in place before the loads begin.
    const auto kinds = Core::Singleton<ICutsceneKinds>::Temp(Kinds);

    auto good = Runtime->Content().LoadAssetAsync("cine_Two");
    auto bad = Runtime->Content().LoadAssetAsync("cine_Bad");
    for (int i = 0; i < 3; ++i)
        Frame();
    ASSERT_NE(good.Result(), nullptr);
    EXPECT_NE(good.Result()->GetComponent<Cutscene>(), nullptr);
    // A broken description still yields an object, one without a Cutscene component. Callers have
    // to look for the component, as a non-null result does not prove that the cutscene was read.
    ASSERT_NE(bad.Result(), nullptr);
    EXPECT_EQ(bad.Result()->GetComponent<Cutscene>(), nullptr);
    EXPECT_GE(LinesContaining("cine_Bad: the description is not JSON"), 1);
    good.Release();
    bad.Release();
    std::filesystem::remove_all(folder);

    // The whole folder was removed just above, so this path cannot exist. The failure is told by
    // an empty list together with the filled error text.
    EXPECT_TRUE(CutsceneDescription::RegisterFolder(Runtime->Content(), folder / "missing", &error).empty());
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

} // namespace
} // namespace Ruvadi::Cinematics
