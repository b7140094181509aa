// The dialogue canvas actor on the app's canvas and box documents: one box per distinct setting, cut back to an
// equal setting, emptied by none; and the speaker names it shows.

#include "cinematics/actors/DialogCanvasActor.h"

#include "cinematics/CutscenePlayer.h"
#include "cinematics/actors/tests/ActorTestKit.h"
#include "cinematics/ui/DialogBoxUIControl.h"
#include "core/Singleton.h"
#include "engine/ObjectRef.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/tests/ScratchFolder.h"
#include "engine/ui/LayoutContent.h"
#include "ui/framework/text/TextManager.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics::Actors
{
namespace
{

// Puts the dialogue canvas actor to work on the app's real layout files. SetUp loads both
// templates, hangs an actor object below a cutscene root and registers the actor. The canvas tests
// make an instance with DoInstantiate, hand it settings through Set wrapped in std::any, and read
// Boxes, Settings and GetObject back. SetUp leaves the actor's canvas template unset, so a test
// that wants boxes assigns it before DoInstantiate. The speaker name tests need no instance: they
// swap the text manager singleton and call a static lookup.
class DialogCanvasActorTest : public Engine::LayoutScreenTest
{
protected:
    void SetUp() override
    {
        LayoutScreenTest::SetUp();
        // Temp's result goes into a member, so the swapped-in manager lasts through the test body
        // instead of ending with SetUp.
        TextsSlot = Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Temp(
            std::make_shared<Ruvadi::UI::Framework::Text::TextManager>());
        std::string error;
        Canvas = Engine::LayoutContent::Load(*Runtime, "ui/cinematics/DialogBoxCanvas.layout", &error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with Scene
        // or Actor still null.
        ASSERT_NE(Canvas, nullptr) << error;
        Box = Engine::LayoutContent::Load(*Runtime, "ui/cinematics/DialogBox.layout", &error);
        ASSERT_NE(Box, nullptr) << error;
        Engine::GameObject& root = Runtime->CreateObject("Cutscene");
        Scene = &root.AddComponent<Cutscene>();
        Engine::GameObject& actorObject = Runtime->CreateObject("Dialogue");
        actorObject.GetTransform().SetParent(&root.GetTransform());
        Actor = &actorObject.AddComponent<DialogCanvasActor>();
        Scene->AddActor(*Actor);
        Playback.RootObject = &Runtime->CreateObject("PlaybackRoot");
    }

    // The text is the only thing that differs between settings made here. Two calls with the same
    // text therefore give equal settings, which the cut back to an earlier line depends on.
    DialogSetting Line(const std::string& text) const
    {
        DialogSetting setting;
        setting.Text = text;
        setting.SpeakerId = "Mirel";
        setting.Template = Box;
        setting.UseAutomaticVerticalLayout = true;
        return setting;
    }

    Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Restore TextsSlot; // the speakers' names, none authored
    std::shared_ptr<const Engine::ObjectTemplate> Canvas;
    std::shared_ptr<const Engine::ObjectTemplate> Box;
    // Both point at components that live on objects of Runtime, so nothing here deletes them.
    Cutscene* Scene = nullptr;
    DialogCanvasActor* Actor = nullptr;
    TestPlayback Playback;
};

TEST_P(DialogCanvasActorTest, AnEqualSettingCutsTheStackBackAndNoneEmptiesIt)
{
    Actor->_canvasTemplate = Canvas;
    auto made = Actor->DoInstantiate(Playback);
    // The downcast reaches Canvas, Boxes and Settings. Ownership stays with made, so the reference
    // is good for as long as made is.
    auto& instance = static_cast<DialogCanvasActor::Instance&>(*made);
    ASSERT_NE(instance.Canvas(), nullptr);
    EXPECT_EQ(instance.GetRootGameObject(), &instance.Canvas()->Owner());
    for (const char* text : {"A", "B", "C"})
        instance.Set(Attribute::DialogSetting, std::any(Line(text)));
    ASSERT_EQ(instance.Boxes().size(), 3u);
    // Held as ObjectRef and not as plain pointers: Get answers null once the object is gone, so
    // the checks after the cut never touch a destroyed box.
    const Engine::ObjectRef b = &instance.Boxes()[1]->Owner();
    const Engine::ObjectRef c = &instance.Boxes()[2]->Owner();
    EXPECT_EQ(std::any_cast<DialogSetting>(instance.GetObject(Attribute::DialogSetting)).Text, "C");

    // This equals the setting at index 0, so everything above that index goes: A, B, C becomes A,
    // and the boxes of B and C are destroyed with their settings.
    instance.Set(Attribute::DialogSetting, std::any(Line("A")));
    EXPECT_EQ(instance.Settings().size(), 1u);
    ASSERT_EQ(instance.Boxes().size(), 1u);
    EXPECT_EQ(b.Get(), nullptr);
    EXPECT_EQ(c.Get(), nullptr);
    // Taking boxes away has to mark the canvas as well, so that the remaining ones are laid out
    // again.
    EXPECT_TRUE(instance.Canvas()->IsDirty());

    // A changed line at a new position is a new box; the shown box keeps its text.
    const std::string first = instance.Boxes()[0]->Text();
    instance.Set(Attribute::DialogSetting, std::any(Line("A, again")));
    ASSERT_EQ(instance.Boxes().size(), 2u);
    EXPECT_EQ(instance.Boxes()[0]->Text(), first);

    // An int is not a DialogSetting and so counts as none: settings and boxes are both emptied,
    // and GetObject answers an any without a value.
    instance.Set(Attribute::DialogSetting, std::any(42));
    EXPECT_TRUE(instance.Settings().empty());
    EXPECT_TRUE(instance.Boxes().empty());
    EXPECT_FALSE(instance.GetObject(Attribute::DialogSetting).has_value());
    instance.Dispose();
    EXPECT_EQ(instance.GetRootGameObject(), nullptr);
}

// What the road hears of the on-screen boxes.
struct HeardLines final : ICutscenePlayerObserver
{
    void OnSegmentStart(const CutscenePlayer&, int, float) override {}
    void OnActionState(const CutscenePlayer&, const AbstractActorInstance&, const AbstractActionInstance&, ActionState,
                       float) override
    {
    }
    // Stores a copy, so a test can read the line whatever has become of its box.
    void OnDialogueLine(const DialogueLineShown& line) override { Lines.push_back(line); }
    std::vector<DialogueLineShown> Lines;
};

TEST_P(DialogCanvasActorTest, TheRoadHearsEachBoxOnceAtTheNextTickAsItShowsIt)
{
    HeardLines road;
    CutscenePlayer::SetObserver(&road);
    Actor->_canvasTemplate = Canvas;
    auto made = Actor->DoInstantiate(Playback);
    auto& instance = static_cast<DialogCanvasActor::Instance&>(*made);
    instance.Set(Attribute::DialogSetting, std::any(Line("A")));
    EXPECT_TRUE(road.Lines.empty()) << "heard once the canvas has laid the box out";
    // Set alone reports nothing. The frame lays the new box out, and the OnTickStart after it
    // passes the line on to the observer.
    Frame();
    instance.OnTickStart();
    ASSERT_EQ(road.Lines.size(), 1u);
    EXPECT_EQ(road.Lines[0].Speaker, "Mirel");
    EXPECT_EQ(road.Lines[0].Text, "A");
    EXPECT_TRUE(road.Lines[0].ScreenSpace);
    // The id matches the name of the root object that SetUp put the Cutscene component on.
    EXPECT_EQ(road.Lines[0].CutsceneId, "Cutscene");
    instance.Set(Attribute::DialogSetting, std::any(Line("A"))); // the same line again: no new box
    instance.OnTickStart();
    EXPECT_EQ(road.Lines.size(), 1u);

    // A, B is cut back to A before any tick, so B is never reported. A's box is the one already
    // heard, so it is not reported a second time and the count stays at 1.
    instance.Set(Attribute::DialogSetting, std::any(Line("B")));
    instance.Set(Attribute::DialogSetting, std::any(Line("A"))); // B's box is gone before the tick
    instance.OnTickStart();
    EXPECT_EQ(road.Lines.size(), 1u) << "a box that went before it showed is not heard";
    // The observer is set on the class, not on a player, and points at a local of this test, so it
    // is cleared before road goes out of scope.
    CutscenePlayer::SetObserver(nullptr);
    instance.Dispose();
}

TEST_P(DialogCanvasActorTest, WithoutACanvasTemplateTheSettingsAreKeptAndNothingShows)
{
    auto made = Actor->DoInstantiate(Playback);
    auto& instance = static_cast<DialogCanvasActor::Instance&>(*made);
    instance.Set(Attribute::DialogSetting, std::any(Line("A")));
    instance.Set(Attribute::DialogSetting, std::any(Line("B")));
    // Settings and boxes part ways here: both lines are recorded, but with no canvas there is
    // nothing to put a box on and no root object to answer.
    EXPECT_EQ(instance.Settings().size(), 2u);
    EXPECT_TRUE(instance.Boxes().empty());
    EXPECT_EQ(instance.GetRootGameObject(), nullptr);
}

TEST_P(DialogCanvasActorTest, SpeakerNames)
{
    // Without a text for it: the id itself.
    EXPECT_EQ(DialogCanvasActor::GetLocalizedSpeakerName("hero_kael"), "hero_kael");
    auto texts = std::make_shared<Ruvadi::UI::Framework::Text::TextManager>();
    // A new table is written where tables are authored: a folder of this test's own.
    const Engine::Testing::ScratchFolder authoring("ruvadi-speaker-texts-");
    texts->SetAuthoringFolder(authoring.Path());
    // From here to the end of the test the lookup sees the manager with the authored name in place
    // of the fixture's empty one.
    auto swap = Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Temp(texts);
    // The key is asked of the manager itself, so the text is stored under the same key that the
    // manager derives for this id.
    const std::string key =
        texts->GetCharacterTextValueKey(Ruvadi::UI::Framework::CharacterFieldEnum::HeroName, "hero_kael");
    // The key names its table first.
    const std::string table = "CharacterInfo.";
    // rfind with position 0 only matches at the very start, which makes this a prefix check.
    ASSERT_EQ(key.rfind(table, 0), 0u) << key;
    // SetTextValue takes the table and the rest of the key apart, so the 14 characters of the
    // prefix, dot included, are cut off the key first.
    ASSERT_TRUE(texts->SetTextValue("CharacterInfo", key.substr(table.size()), "Kael", std::nullopt, 0, true));
    struct Case
    {
        const char* Id;
        const char* Shown;
    };
    // The second case loses BOT_ at both places, not just in front: BOT_rival_BOT_ leaves rival_.
    // The last has no text in the table and falls back to the id.
    const Case cases[] = {
        {"hero_kael", "Kael"},
        {"BOT_rival_BOT_", "rival_"},
        {"PlayerAvatar", "Player"}, // no player: no codename
        {"hero_nobody", "hero_nobody"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DialogCanvasActor::GetLocalizedSpeakerName(c.Id), c.Shown) << c.Id;
}

// Without a registered text system the standalone one keys the name: nothing authored, so the id shows, and the
// player's and the bots' ids are looked up like any other.
TEST_P(DialogCanvasActorTest, WithoutATextSystemTheStandaloneOneNamesTheSpeaker)
{
    // An empty pointer leaves the singleton without a manager, which the assertion below confirms
    // before any name is looked up.
    auto none = Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Temp(
        std::shared_ptr<Ruvadi::UI::Framework::ITextManager>());
    ASSERT_EQ(Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Get(), nullptr);
    // BOT_rival keeps its prefix here and PlayerAvatar stays whole, unlike with a registered
    // manager, where BOT_ is removed and the avatar shows as Player.
    for (const char* id : {"hero_kael", "PlayerAvatar", "BOT_rival"})
        EXPECT_EQ(DialogCanvasActor::GetLocalizedSpeakerName(id), id);
}

// TEST_P bodies run only for the values listed here: one phone screen is enough, as no check
// depends on the screen's size.
INSTANTIATE_TEST_SUITE_P(Phone, DialogCanvasActorTest, testing::Values(Engine::LayoutScreenTest::kPhoneScreens[0]),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::Cinematics::Actors
