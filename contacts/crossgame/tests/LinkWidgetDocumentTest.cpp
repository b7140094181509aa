// The link widget as the settings screen shows it, built from its documents with its real controller over the
// offline twins (three providers registered, Google linked) and the English and Thai tables, drawn on both phones
// and put through the legibility check.

#include "contacts/crossgame/AccountLinkTemplates.h"
#include "contacts/crossgame/CrossGameScreenKit.h"
#include "contacts/crossgame/CrossGameScreenTemplates.h"
#include "contacts/crossgame/CrossGameServiceRegistry.h"
#include "contacts/crossgame/LinkAccountItem.h"
#include "contacts/crossgame/LinkAccountWidget.h"
#include "contacts/crossgame/LocalizationManager.h"
#include "contacts/crossgame/MockTokenProviderService.h"
#include "engine/SystemLanguage.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/RectTransform.h"
#include "login/tests/FactsAuthService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Corvane::Platform::CrossGameSocial::Internal
{
namespace
{

// Each test picks a language, which rebuilds the runtime, and only then shows the widget; anything
// made in the earlier runtime would be gone.
class LinkWidgetDocument : public Ruvadi::Engine::LayoutScreenTest
{
protected:
    // The runtime again, reading the tables too, with the device language.
    void UseLanguage(Ruvadi::Engine::SystemLanguage language)
    {
        Ruvadi::Engine::AppInfo app;
        app.ContentPath = RUVADI_APP_CONTENT_DIR;
        app.StreamingAssetsPath = RUVADI_STREAMING_ASSETS_SOURCE;
        Ruvadi::Engine::DeviceInfo device;
        device.SystemLanguage = static_cast<std::int32_t>(language);
        // Resetting first destroys the old runtime before the new one is built. Assigning alone
        // would construct the new one while the old still lived.
        Runtime.reset();
        Runtime = std::make_unique<Ruvadi::Engine::Runtime>(Clock, app, device);
        Ruvadi::Engine::ScreenInfo screen;
        screen.Width = GetParam().Width;
        screen.Height = GetParam().Height;
        // The size comes from the phone under test and is set before the widget exists, so its
        // first layout already uses it.
        ASSERT_TRUE(Runtime->SetScreen(screen));
        ASSERT_NE(Ruvadi::Engine::DefaultFonts::Install(*Runtime), nullptr);
    }
    // The widget under a screen canvas, in from the sides and below the safe top, filled by the offline twins.
    LinkAccountWidget* ShowWidget()
    {
        std::string error;
        const auto canvas = Ruvadi::Engine::LayoutContent::Load(*Runtime, kScreenCanvas, &error);
        EXPECT_NE(canvas, nullptr) << error;
        if (canvas == nullptr)
            return nullptr;
        Canvas = &canvas->Instantiate(*Runtime);
        Parts = EntryScreenParts::AddTo(*Canvas);
        // The screen parts go into the registry and are initialised before the widget, which is
        // handed the same registry and their modal parent.
        Parts.Register(Registry.Locator());
        Parts.Initialize(Registry.Locator(), Canvas->GetTransform());
        auto* widget = MakeFrom<LinkAccountWidget>(*Runtime, AccountLinkTemplates::LinkAccountWidget().get(),
                                                   &Canvas->GetTransform());
        EXPECT_NE(widget, nullptr);
        if (widget == nullptr)
            return nullptr;
        auto* rect = widget->Owner().GetComponent<Ruvadi::Engine::RectTransform>();
        // The anchors stretch the widget along the canvas's top edge. A width delta of -144 around
        // a centred pivot leaves 72 units free on each side, and the offset of -144 puts its top
        // 144 units below the edge.
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({1, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetSizeDelta({-144, 1000});
        rect->SetAnchoredPosition({0, -144});
        // The returned promise is not kept; the ten frames after it give the offline answers time
        // to fill the rows, and the tests judge by what is shown.
        widget->Initialize(Registry.Locator(), Parts.ModalParentTransform()).Dispose();
        for (int frame = 0; frame < 10; ++frame)
            Frame();
        return widget;
    }

    // Auth and Tokens are declared before Registry, which holds their addresses. Members are
    // destroyed in reverse order, so the registry goes before the services it points to.
    Auth::Testing::FactsAuthService Auth;
    MockTokenProviderService Tokens;
    CrossGameServiceRegistry Registry{CrossGameHostServices{
        .RpcManager = nullptr, .DeviceManager = nullptr, .AuthService = &Auth, .TokenProviderService = &Tokens}};
    EntryScreenParts Parts;
};

TEST_P(LinkWidgetDocument, ThreeProvidersWithGoogleLinkedAreLegibleInEnglish)
{
    UseLanguage(Ruvadi::Engine::SystemLanguage::English);
    auto* widget = ShowWidget();
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(widget->LinkAccountItems().size(), 3u);

    const auto shown = CheckScreen();

    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    // Looks for each text in the dump of the drawn screen, so a label showing its raw key instead
    // of its translation fails here.
    for (const char* text : {"Linked logins", "Google", "Facebook", "Apple", "linked.player@example.com", "Not linked"})
        EXPECT_NE(shown.Dump.ToJsonLines().find(text), std::string::npos) << text;
    KeepPicture(shown, "link-widget-english");
}

TEST_P(LinkWidgetDocument, TheThaiTableFitsTheSameRows)
{
    UseLanguage(Ruvadi::Engine::SystemLanguage::Thai);
    auto* widget = ShowWidget();
    ASSERT_NE(widget, nullptr);

    const auto shown = CheckScreen();

    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    // Finding the Thai status text proves that the Thai table was read; a fall back to English
    // could pass the legibility check too.
    EXPECT_NE(shown.Dump.ToJsonLines().find("ยังไม่ได้เชื่อมโยง"), std::string::npos);
    KeepPicture(shown, "link-widget-thai");
}

// Runs both tests once for each phone size, with the size in the test's name.
INSTANTIATE_TEST_SUITE_P(Phones, LinkWidgetDocument, testing::ValuesIn(Ruvadi::Engine::LayoutScreenTest::kPhoneScreens),
                         Ruvadi::Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Corvane::Platform::CrossGameSocial::Internal
