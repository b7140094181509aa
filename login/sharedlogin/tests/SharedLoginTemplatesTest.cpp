// The consumer's user interface as the client builds it: each confirmation screen's parts (from its layout document
// in the app's content folder), its buttons, its fade, and the canvas that carries the consumer.

#include "login/sharedlogin/SharedLoginTemplates.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "login/gui/GuiController.h"
#include "login/gui/InputEventService.h"
#include "login/gui/LocalizationManager.h"
#include "login/gui/LocalizedText.h"
#include "login/sharedlogin/SharedLoginConfirmController.h"
#include "login/sharedlogin/tests/SharedLoginTestParts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvane::Platform::SharedLogin
{
namespace
{

using Strings = std::vector<std::string>;
using Ruvadi::Engine::GameObject;

// One row describes one confirmation screen, and both parameterised tests below run for each row,
// so a further screen is covered by adding a row. Template is a plain function pointer that builds
// the screen under the parent it is given.
struct ScreenCase
{
    const char* Name;
    ConfirmScreenTemplate (*Template)();
    const char* ObjectName;
    const char* TitleKey;
    const char* DescriptionKey; // for a token with an e-mail address
};

class SharedLoginScreenTemplate : public testing::TestWithParam<ScreenCase>
{
protected:
    // Frames until the condition holds; false when it never does within four seconds.
    template <typename Condition> bool TickUntil(Condition done)
    {
        // The condition is checked before each frame and once more after the loop, so a condition
        // that already holds costs no frame. The limit is 120 frames of 1/30 second, which is 4
        // seconds on the manual clock and not in real time.
        for (int frame = 0; frame < 120 && !done(); ++frame)
        {
            m_runtime.Clock->Advance(1.0 / 30);
            m_runtime.Runtime->Tick();
        }
        return done();
    }

    // Gives null both when the path leads nowhere and when the object there has no such component,
    // so a test asserts the result before it reads Key().
    static GuiFrameworkCommon::LocalizedText* TextOf(GameObject& screen, std::string_view path)
    {
        auto* found = screen.GetTransform().Find(path);
        return found != nullptr ? found->Owner().GetComponent<GuiFrameworkCommon::LocalizedText>() : nullptr;
    }
    static Ruvadi::Engine::Button* ButtonOf(GameObject& screen, std::string_view name)
    {
        auto* found = screen.GetTransform().Find(name);
        return found != nullptr ? found->Owner().GetComponent<Ruvadi::Engine::Button>() : nullptr;
    }

    // The content folder must be given here because the screens are built from layout documents
    // kept in it; the fixture's own default is an empty path.
    Testing::RuntimeFixture m_runtime{RUVADI_APP_CONTENT_DIR};
};

TEST_P(SharedLoginScreenTemplate, BuildsTheScreenWhoseConfirmRunsOnceAfterItsFadeOut)
{
    auto& parent = m_runtime.Runtime->CreateObject("Parent");
    const auto made = GetParam().Template()(parent);
    ASSERT_NE(made, nullptr);
    // The cast reaches the controller's state and its request getters. Ownership stays with made,
    // so screen must not be used after made is gone.
    auto* screen = dynamic_cast<SharedLoginConfirmController*>(made.get());
    ASSERT_NE(screen, nullptr);
    auto& object = made->Object();
    EXPECT_EQ(object.Name(), GetParam().ObjectName);
    EXPECT_EQ(object.GetTransform().Parent(), &parent.GetTransform());

    Strings order;
    // The e-mail address is passed on purpose: RecordingRequest leaves the credentials empty by
    // default, and the row's DescriptionKey is the one for a token with an address.
    made->Initialize(Testing::RecordingRequest(order, "player.one@example.com"));
    ASSERT_NE(TextOf(object, SharedLoginTemplates::kTitlePath), nullptr);
    EXPECT_EQ(TextOf(object, SharedLoginTemplates::kTitlePath)->Key(), GetParam().TitleKey);
    ASSERT_NE(TextOf(object, SharedLoginTemplates::kDescriptionPath), nullptr);
    EXPECT_EQ(TextOf(object, SharedLoginTemplates::kDescriptionPath)->Key(), GetParam().DescriptionKey);
    // Both rows expect the same two values, because RecordingRequest fills them in whichever
    // screen is under test. They must be readable before Open.
    EXPECT_EQ(screen->CredentialsAppKey(), "fixture-other-app");
    EXPECT_EQ(screen->AuthProviderId(), "google");

    made->Open();
    ASSERT_TRUE(TickUntil([&] { return screen->CurrentState() == GuiFrameworkCommon::TransitionState::OpenComplete; }));
    auto* confirm = ButtonOf(object, SharedLoginTemplates::kConfirmPath);
    auto* decline = ButtonOf(object, SharedLoginTemplates::kDeclinePath);
    ASSERT_NE(confirm, nullptr);
    ASSERT_NE(decline, nullptr);
    EXPECT_NE(ButtonOf(object, SharedLoginTemplates::kPrivacyLinkPath), nullptr);
    // Both buttons are pressed with no tick between them. The first press decides, so the decline
    // must be dropped and must not appear in order later.
    confirm->Press();
    decline->Press();
    EXPECT_TRUE(order.empty()) << "the answer waits for the fade out";
    // The wait stops after the first frame that leaves anything in order. The comparison below
    // therefore needs the close and the answer to arrive within that same frame, with the close
    // first.
    ASSERT_TRUE(TickUntil([&] { return !order.empty(); }));
    EXPECT_EQ(order, (Strings{"closed", "confirm"}));
    EXPECT_EQ(screen->CurrentState(), GuiFrameworkCommon::TransitionState::None) << "the closed screen is done";
}

// The parent sits in one scene while another is active. A template that created its objects in the
// active scene would put them beside the parent's scene and fail here.
TEST_P(SharedLoginScreenTemplate, BuildsTheScreenInItsParentsSceneWhicheverSceneIsActive)
{
    auto& runtime = *m_runtime.Runtime;
    auto& scene = runtime.LoadScene("Login");
    // Set after LoadScene, so the persistent scene is the active one whatever loading did to the
    // choice.
    runtime.SetActiveScene(runtime.PersistentScene());
    auto& parent = runtime.CreateObject("Parent", &scene);
    const auto made = GetParam().Template()(parent);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Object().GetScene(), &scene);
    // The root's scene alone would not show where the parts built from the layout went, so a label
    // found beneath it is checked as well.
    auto* label = made->Object().GetTransform().Find(SharedLoginTemplates::kConfirmLabelPath);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Owner().GetScene(), &scene);
    EXPECT_NE(&runtime.ActiveScene(), &scene) << "the active scene is left as it was";
}

// The lambda turns Name into the last part of the test name, as in
// Screens/SharedLoginScreenTemplate.(test)/NewPlayer, so each Name must be unique and made of
// characters that gtest allows there.
INSTANTIATE_TEST_SUITE_P(Screens, SharedLoginScreenTemplate,
                         testing::Values(ScreenCase{"ReturningPlayer", &SharedLoginTemplates::ConfirmUseCredentials,
                                                    SharedLoginTemplates::kConfirmUseCredentials,
                                                    SharedLoginTemplates::kReturningPlayerTitleKey,
                                                    ConfirmScreenTexts::LoginHasCredentialsDescKey},
                                         ScreenCase{"NewPlayer", &SharedLoginTemplates::ConfirmNewPlayer,
                                                    SharedLoginTemplates::kConfirmNewPlayer,
                                                    SharedLoginTemplates::kNewPlayerTitleKey,
                                                    ConfirmScreenTexts::NewPlayerHasCredentialsDescKey}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Both apps used by RecordingRequest must resolve, the one that created the token and the one now
// running. Only the presence of an entry is checked, and the streamed key tells which lookup
// failed.
TEST(SharedLoginTemplates, TheLookupsNameTheFixtureAppAndTheMainRoadsProviders)
{
    const auto apps = SharedLoginTemplates::AppInfo();
    for (const char* app : {"valorgrid", "fixture-other-app"})
        EXPECT_NE(apps.GetInfoForApp(app), nullptr) << app;
    const auto providers = SharedLoginTemplates::ProviderInfo();
    for (const char* provider : {"google", "facebook", "super_awesome", "guest_login_token"})
        EXPECT_NE(providers.GetInfoForProvider(provider), nullptr) << provider;
}

TEST(SharedLoginTemplates, TheConsumersCanvasCarriesItsTextTableAndInputService)
{
    Testing::RuntimeFixture runtime;
    Testing::ImmediateQueue queue;
    auto& parent = runtime.Runtime->CreateObject("Flow");
    // The queue goes in as a plain pointer and is expected back unchanged in Manager.Queue. It is
    // declared before ui, so it is destroyed after it.
    const auto ui = SharedLoginTemplates::Consumer(parent, &queue);
    ASSERT_NE(ui.Canvas, nullptr);
    EXPECT_EQ(ui.Canvas->GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(ui.Manager.LocalizationManager, ui.Canvas->GetComponent<GuiFrameworkCommon::LocalizationManager>());
    EXPECT_EQ(ui.Manager.ParentInputEventService, ui.Canvas->GetComponent<GuiFrameworkCommon::InputEventService>());
    // The two comparisons above would also hold if both sides were null, so these checks are what
    // prove that the canvas really has the components.
    EXPECT_NE(ui.Manager.LocalizationManager, nullptr);
    EXPECT_NE(ui.Manager.ParentInputEventService, nullptr);
    EXPECT_EQ(ui.Manager.Queue, &queue);
    // Only shows that the two screen templates are set; neither is called here.
    EXPECT_TRUE(ui.Manager.ConfirmUseCredentials);
    EXPECT_TRUE(ui.Manager.ConfirmNewPlayer);
}

} // namespace
} // namespace Corvane::Platform::SharedLogin
