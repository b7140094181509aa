/*
 * Runs the watermark component in a test runtime, with a fake player manager and a fake system
 * manager swapped into the singletons for the length of a test. A test builds the canvas and label
 * through Make, sets the busy flag and the player id, and steps frames so that the component can
 * react. The id is taken at the moment the watermark is shown, so it has to be set before the
 * first frame in which the systems are idle. Logouts go over the static channel and their effect
 * is looked up after one more frame. The parameterized suite at the end checks the text function
 * alone.
 */
#include "boot/services/Watermark.h"

#include "core/EvtPlayerLogout.h"
#include "core/ISystemManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/tests/TestRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "state/api/IPlayerManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Ruvadi::Boot::Services
{
namespace
{

// The id is the only answer a test can change. It starts as nullopt, which the tests use as the
// state before login.
class IdPlayer final : public State::IPlayerManager
{
public:
    std::string PlayerAlias() const override { return {}; }
    std::optional<std::string> PlayerCodename() const override { return std::nullopt; }
    std::int32_t PlayerLevel() const override { return 1; }
    std::optional<std::string> PlayerId() const override { return Id; }
    std::optional<std::string> HelpshiftPlayerId() const override { return std::nullopt; }
    void SetPlayerCodename(const std::string&, CodenameCallback) override {}
    Protos::PlayerLocaleProto GetLocale() const override { return {}; }
    std::optional<Protos::Gmt::HeroAttributesProto> GetPlayerAttributes() override { return std::nullopt; }
    std::uint32_t PresetIndex() const override { return 0; }

    std::optional<std::string> Id;
};

class BusySystems final : public Core::ISystemManager
{
public:
    void Register(std::string_view, Core::ISystem&) override {}
    void AddDependency(Core::ISystem&, std::string_view) override {}
    void Keep(std::shared_ptr<Core::ISystem> system) override { Kept.push_back(std::move(system)); }
    std::vector<std::shared_ptr<Core::ISystem>> Kept; // the systems no slot holds, kept as the real one does
    bool IsBusy() const override { return Busy; }
    void Startup(OnDone) override {}
    void Restart(OnDone) override {}
    void Shutdown(OnDone) override {}
    std::vector<Core::SystemStatusInfo> AllSystemStatusesInfo() const override { return {}; }
    bool IsStopping() const override { return false; }
    std::vector<std::string> DependenciesOf(std::string_view) const override { return {}; }
    void Dispose() override {}

    // Starts true, so the watermark stays hidden until a test clears it.
    bool Busy = true;
};

// Builds the expected text without the component's help. A unit of "YWJj" and 24 blanks has 28
// characters, so the result has 2800.
std::string Repeated(const std::string& unit)
{
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += unit;
    return text;
}

class WatermarkTest : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        // The returned handles keep the fakes installed; TearDown gives them up by assigning empty
        // ones. The fakes are fixture members and so outlive the swaps.
        m_playerSwap = Core::Singleton<State::IPlayerManager>::Temp(Player);
        m_systemsSwap = Core::Singleton<Core::ISystemManager>::Temp(Systems);
    }
    void TearDown() override
    {
        m_playerSwap = {};
        m_systemsSwap = {};
        TestRuntime::TearDown();
    }
    // A full-screen canvas with its label under a parent object, and the watermark on the canvas's object.
    Watermark& Make(bool display)
    {
        auto& parent = Runtime->CreateObject("Screens");
        auto& canvasObject = Runtime->CreateObject("WatermarkCanvas");
        // The parent makes detaching visible: with the flag on the canvas loses it at once, with
        // the flag off it stays.
        canvasObject.GetTransform().SetParent(&parent.GetTransform());
        canvasObject.AddComponent<Engine::RectTransform>();
        CanvasPart = &canvasObject.AddComponent<Engine::Canvas>();
        // Differs from the ScreenSpaceOverlay expected once the watermark shows, so a test can
        // tell whether the component changed the mode.
        CanvasPart->SetRenderMode(Engine::RenderMode::WorldSpace);
        auto& label = Runtime->CreateObject("Label");
        label.GetTransform().SetParent(&canvasObject.GetTransform());
        label.AddComponent<Engine::RectTransform>();
        Label = &label.AddComponent<Engine::Text>();
        // Added last because its parts are pointers to the canvas and the label, which have to
        // exist by then.
        return canvasObject.AddComponent<Watermark>(Watermark::Parts{CanvasPart, Label}, display);
    }

    IdPlayer Player;
    BusySystems Systems;
    // Null until Make runs, and not to be used after a logout has removed the objects;
    // IsGoneAfterLogout looks them up by name instead.
    Engine::Canvas* CanvasPart = nullptr;
    Engine::Text* Label = nullptr;

private:
    Core::Singleton<State::IPlayerManager>::Restore m_playerSwap;
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSwap;
};

TEST_F(WatermarkTest, IsOffWithoutTheFlagAndTouchesNothing)
{
    auto& mark = Make(false);
    // Idle systems and a present id leave the flag as the one thing that holds the watermark back.
    Systems.Busy = false;
    Player.Id = "abc";
    Frame();
    Frame();
    EXPECT_FALSE(mark.IsShown());
    EXPECT_EQ(CanvasPart->RenderMode(), Engine::RenderMode::WorldSpace);
    EXPECT_EQ(Label->GetText(), "");
    EXPECT_NE(mark.Owner().GetTransform().Parent(), nullptr);
    // Not subscribed: a logout leaves the object alone.
    Core::StaticCh<Core::EvtPlayerLogout>::Send({});
    Frame();
    EXPECT_NE(Runtime->Find("WatermarkCanvas"), nullptr);
}

TEST_F(WatermarkTest, WaitsForTheSystemsAndShowsTheIdInBase64WithTwentyFourBlanksAHundredTimes)
{
    auto& mark = Make(true);
    Player.Id = "abc";
    // Checked before the first frame: leaving the parent and moving to the persistent scene do not
    // wait for the systems, only the showing does.
    EXPECT_EQ(mark.Owner().GetTransform().Parent(), nullptr);
    EXPECT_TRUE(mark.Owner().GetScene()->IsPersistent());
    Frame();
    EXPECT_FALSE(mark.IsShown());
    Systems.Busy = false;
    Frame();
    ASSERT_TRUE(mark.IsShown());
    EXPECT_EQ(CanvasPart->RenderMode(), Engine::RenderMode::ScreenSpaceOverlay);
    // The three bytes of "abc" fill one base64 group exactly, giving "YWJj" without padding.
    EXPECT_EQ(mark.GetWatermarkText(), Repeated("YWJj" + std::string(24, ' ')));
    // Shown once: a later id change is not picked up.
    Player.Id = "other";
    Frame();
    EXPECT_EQ(mark.GetWatermarkText(), Repeated("YWJj" + std::string(24, ' ')));
}

TEST_F(WatermarkTest, BeforeLoginShowsOnlyTheBlanks)
{
    auto& mark = Make(true);
    Systems.Busy = false;
    Frame();
    // No id encodes to nothing, so only the gaps remain: 100 times 24 blanks.
    EXPECT_EQ(mark.GetWatermarkText(), std::string(2400, ' '));
}

TEST_F(WatermarkTest, IsGoneAfterLogout)
{
    Make(true);
    Systems.Busy = false;
    Player.Id = "abc";
    Frame();
    Core::StaticCh<Core::EvtPlayerLogout>::Send({});
    Frame();
    EXPECT_EQ(Runtime->Find("WatermarkCanvas"), nullptr);
    // The label goes together with the canvas object it is a child of.
    EXPECT_EQ(Runtime->Find("Label"), nullptr);
    // A second logout finds no listener left.
    Core::StaticCh<Core::EvtPlayerLogout>::Send({});
    Frame();
}

struct TextCase
{
    const char* Name;
    const char* Id;
    // The base64 part only; the test appends the 24 blanks itself.
    const char* Unit;
};
class WatermarkText : public testing::TestWithParam<TextCase>
{
};

TEST_P(WatermarkText, IsTheUtf8Base64OfTheIdAndTheGap)
{
    EXPECT_EQ(Watermark::TextFor(GetParam().Id), Repeated(std::string(GetParam().Unit) + std::string(24, ' ')));
}

// "ab" is one byte short of a group of three and so ends in one "=". The Utf8 row is a single
// character of two bytes, C3 A9, which gives "w6k="; encoding its code point E9 as one byte would
// give "6Q==" instead.
INSTANTIATE_TEST_SUITE_P(Cases, WatermarkText,
                         testing::Values(TextCase{"Empty", "", ""}, TextCase{"Abc", "abc", "YWJj"},
                                         TextCase{"Padded", "ab", "YWI="}, TextCase{"Utf8", "\xC3\xA9", "w6k="}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Boot::Services
