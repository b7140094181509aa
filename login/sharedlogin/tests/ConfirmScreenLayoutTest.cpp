// The confirmation screens as the player sees them: each built from its layout document by its template, wired to
// its controller and the English text table, opened, drawn on both phone screens and checked for legibility; and a
// document that is missing, damaged or lacks a part: no screen, one error naming the file (or the part), no crash.

#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/tests/ScratchFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "login/gui/GuiController.h"
#include "login/gui/LocalizationManager.h"
#include "login/sharedlogin/SharedLoginConfirmController.h"
#include "login/sharedlogin/SharedLoginTemplates.h"
#include "login/sharedlogin/tests/SharedLoginTestParts.h"
#include "platform/tests/RecordingStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Corvane::Platform::SharedLogin
{
namespace
{

namespace Engine = Ruvadi::Engine;
using Engine::GameObject;

// Names as long as the stores' real ones. The lookups do not list them, so the screens show them as they are.
constexpr const char* kLongAppName = "Corvane Legends: Heroes of the Shattered Realms";
constexpr const char* kLongProviderName = "Corvane Kids Family Account Service";
constexpr const char* kLongAddress = "alexandra.konstantinopoulou.gaming@mail.corvanelabs-example.com";

// One screen to show: the template that builds it, the request it is opened with and the English
// texts expected on it. The fields follow the order of the brace lists in kShown.
struct ShownCase
{
    const char* Name;
    // Returns the builder, which is then called with the canvas; hence the two pairs of
    // parentheses where it is used.
    ConfirmScreenTemplate (*Template)();
    // Either a key the text lookup lists, shown as its title, or an unlisted name, shown
    // unchanged. The long names rely on the second.
    const char* AppKey;
    const char* ProviderId;
    // Empty means no account: the credentials part must then be hidden and the description must
    // name app and provider instead.
    const char* Credentials;
    const char* Title;       // the English title the screen shows
    const char* Description; // the English description
};

// The four things the flow shows: each screen with an account (e-mail address) and without one (the description then
// names the app and the provider).
const std::vector<ShownCase> kShown = {
    {"ReturningPlayerWithAccount", &SharedLoginTemplates::ConfirmUseCredentials, "fixture-other-app", "google",
     kLongAddress, "Continue in Ruvadi", "You are signed in to Fixture Other App with this account. Use it here too?"},
    {"ReturningPlayerLongNames", &SharedLoginTemplates::ConfirmUseCredentials, kLongAppName, kLongProviderName, "",
     "Continue in Ruvadi",
     "You are signed in with Corvane Kids Family Account Service in Corvane Legends: Heroes of the Shattered Realms. "
     "Use this account here too?"},
    {"NewPlayerWithAccount", &SharedLoginTemplates::ConfirmNewPlayer, "fixture-other-app", "google", kLongAddress,
     "New to Ruvadi?", "Start a new player with this account?"},
    {"NewPlayerLongNames", &SharedLoginTemplates::ConfirmNewPlayer, kLongAppName, kLongProviderName, "",
     "New to Ruvadi?",
     "Start a new player in Ruvadi with the Corvane Kids Family Account Service account you use in Corvane Legends: "
     "Heroes of the Shattered Realms?"},
};

// Leaves the platform log service as it found it (as LogServiceFixture does).
void ResetLogService()
{
    // The log service's state is static and so outlives a test. Streams, channel limits and the
    // overall level are all put back, or a later test would inherit them.
    Debugging::LogService::ClearLogStreams();
    Debugging::LogService::ClearChannelMaxLogLevels();
    Debugging::LogService::SetMaxLogLevel(Debugging::LogLevel::Verbose);
}

// Runs each test on a phone screen size taken from GetParam(). It holds two separate records of
// output: m_log receives the platform log, while the base fixture's Console is used for the
// engine's own lines.
class SharedLoginScreens : public Engine::LayoutScreenTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, since UseFolders below replaces the Runtime it holds and
        // uses its Clock.
        LayoutScreenTest::SetUp();
        // Must come before RegisterLogStream: the reset clears all streams and would take the new
        // one off again.
        ResetLogService();
        m_log = std::make_shared<Debugging::Testing::RecordingStream>();
        Debugging::LogService::RegisterLogStream(m_log);
        UseFolders(RUVADI_APP_CONTENT_DIR);
    }
    void TearDown() override
    {
        // Takes the recording stream off before the base fixture is torn down, the reverse of the
        // order in SetUp.
        ResetLogService();
        LayoutScreenTest::TearDown();
    }

    // A new runtime on the content folder, with the app's streaming assets (the text tables) where they are kept,
    // and the screen canvas the scenes use.
    void UseFolders(const std::filesystem::path& content)
    {
        Engine::AppInfo app;
        app.ContentPath = content.string();
        // Stays on the app's own assets even when the content folder is a scratch one, so a case
        // changes only the layout documents and not the texts.
        app.StreamingAssetsPath = RUVADI_STREAMING_ASSETS_SOURCE;
        // Destroys the old runtime before the next is built. The assignment alone would construct
        // the new one while the old still existed. Pointers to objects of the old runtime, Canvas
        // among them, are invalid from here on.
        Runtime.reset();
        Runtime = std::make_unique<Engine::Runtime>(Clock, app, Engine::DeviceInfo{});
        Engine::ScreenInfo screen;
        screen.Width = GetParam().Width;
        screen.Height = GetParam().Height;
        ASSERT_TRUE(Runtime->SetScreen(screen));
        ASSERT_NE(Engine::DefaultFonts::Install(*Runtime), nullptr) << "the default fonts of fonts-dejavu-core";
        std::string error;
        // Loaded from the app's folder and not from the one passed in, so a scratch folder needs
        // no canvas document and the canvas is the same in every case.
        const auto canvas = Engine::LayoutContent::Load(RUVADI_APP_CONTENT_DIR, kScreenCanvas, &error);
        ASSERT_NE(canvas, nullptr) << error;
        // Points into the runtime just made; each call of UseFolders sets it anew.
        Canvas = &canvas->Instantiate(*Runtime);
    }

    // The consumer's English text table.
    GuiFrameworkCommon::LocalizationManager& Texts()
    {
        // Makes a new object on each call, so every opened screen gets a text table of its own.
        auto& object = Runtime->CreateObject("Texts");
        auto& texts = object.AddComponent<GuiFrameworkCommon::LocalizationManager>();
        // The table and the languages are given first, because Initialize then starts with one of
        // them.
        texts.SetTableId(SharedLoginTemplates::kTableId);
        texts.SetSupportedLanguages({"English", "Thai"});
        texts.Initialize("English");
        return texts;
    }

    // The screen as the flow shows it: made under the canvas, initialised and opened until its fade in completed.
    SharedLoginConfirmController* Open(const ShownCase& shown)
    {
        // The first call gives the builder, the second builds the screen under the canvas.
        const auto made = shown.Template()(*Canvas);
        // The cast yields null both when nothing was built and when the screen is of another
        // class, so one check below covers both.
        auto* screen = dynamic_cast<SharedLoginConfirmController*>(made.get());
        if (screen == nullptr)
        {
            ADD_FAILURE() << "no screen";
            return nullptr;
        }
        ConfirmScreenRequest request;
        request.LocalizationManager = &Texts();
        request.CredentialsAppKey = shown.AppKey;
        // The app the player is in now. The expected texts show it as "Ruvadi", while
        // CredentialsAppKey names the app the account comes from.
        request.CurrentAppKey = "valorgrid";
        request.AuthProviderId = shown.ProviderId;
        request.Credentials = shown.Credentials;
        made->Initialize(std::move(request));
        made->Open();
        // Stops at the first frame in which the screen is fully open. The bound of 60 frames makes
        // a transition that never ends fail at the check below instead of hanging the test.
        for (int frame = 0; frame < 60 && screen->CurrentState() != GuiFrameworkCommon::TransitionState::OpenComplete;
             ++frame)
            Frame();
        EXPECT_EQ(screen->CurrentState(), GuiFrameworkCommon::TransitionState::OpenComplete);
        // Keeps the shared pointer beyond this function, which returns only a bare one. The test
        // releases it once it has destroyed the screen's object.
        m_keep = made;
        return screen;
    }

    // The messages logged so far at Error or at a level numbered below it. They are in the order
    // logged and are returned as a copy, so later lines do not show up in it.
    [[nodiscard]] std::vector<std::string> Errors() const
    {
        std::vector<std::string> errors;
        for (const auto& line : m_log->Lines)
            if (line.Level <= Debugging::LogLevel::Error)
                errors.push_back(line.Message);
        return errors;
    }

    // Shared with the log service, which writes to it while the tests read its lines.
    std::shared_ptr<Debugging::Testing::RecordingStream> m_log;
    std::shared_ptr<ISharedLoginConfirmScreen> m_keep;
};

// Every text of the panel is laid out at least as high as it needs: none is cut to an ellipsis.
void ExpectTextsFit(const GameObject& screen)
{
    // The labels are found by the same path constants that the templates declare, so a renamed
    // node fails here with its path.
    for (const char* path : {SharedLoginTemplates::kTitlePath, SharedLoginTemplates::kDescriptionPath,
                             SharedLoginTemplates::kCredentialsTextPath, SharedLoginTemplates::kConfirmLabelPath,
                             SharedLoginTemplates::kDeclineLabelPath, SharedLoginTemplates::kPrivacyLinkLabelPath})
    {
        auto* text = Engine::LayoutPaths::Find<Engine::Text>(screen, path);
        ASSERT_NE(text, nullptr) << path;
        // A label can be inactive through a parent, as happens when a part is hidden. The player
        // does not see it, so its size does not count.
        if (!text->Owner().ActiveInHierarchy())
            continue;
        auto* rect = Engine::RectTransform::Of(text->Owner());
        ASSERT_NE(rect, nullptr) << path;
        // Allows half a unit for rounding: in a box 40 high, a text that needs 40.4 passes and one
        // that needs 40.6 fails.
        EXPECT_LE(text->PreferredHeight(), rect->GetRect().height + 0.5f) << path << ": " << text->GetText();
        EXPECT_FALSE(text->GetText().empty()) << path;
    }
}

// Opens the rows of kShown one after another in a single runtime. For each it compares the texts,
// checks the drawn screen and then removes it, so that the next row starts on an empty canvas.
TEST_P(SharedLoginScreens, AreLegibleWithTheTextsTheFlowShows)
{
    for (const auto& shown : kShown)
    {
        SCOPED_TRACE(shown.Name);
        auto* screen = Open(shown);
        ASSERT_NE(screen, nullptr);
        auto& root = screen->Owner();
        auto* title = Engine::LayoutPaths::Find<Engine::Text>(root, SharedLoginTemplates::kTitlePath);
        auto* description = Engine::LayoutPaths::Find<Engine::Text>(root, SharedLoginTemplates::kDescriptionPath);
        auto* credentials = Engine::LayoutPaths::FindObject(root, SharedLoginTemplates::kCredentialsPath);
        ASSERT_NE(title, nullptr);
        ASSERT_NE(description, nullptr);
        ASSERT_NE(credentials, nullptr);
        EXPECT_EQ(title->GetText(), shown.Title);
        EXPECT_EQ(description->GetText(), shown.Description);
        // Decides both whether the credentials part must be visible and whether its text is
        // compared.
        const bool withAccount = !std::string_view(shown.Credentials).empty();
        EXPECT_EQ(credentials->ActiveSelf(), withAccount);
        auto* address = Engine::LayoutPaths::Find<Engine::Text>(root, SharedLoginTemplates::kCredentialsTextPath);
        ASSERT_NE(address, nullptr);
        // Without an account the address is hidden, so whatever text it holds is of no interest.
        if (withAccount)
        {
            EXPECT_EQ(address->GetText(), shown.Credentials);
        }

        // Checks the frame as it is drawn now, which is why Open has to wait for the fade: a half
        // faded screen would be judged at the wrong contrast.
        const auto checked = CheckScreen();
        EXPECT_TRUE(checked.Report.Passed()) << checked.Describe();
        ExpectTextsFit(root);
        int buttons = 0;
        // Counts the drawn entries marked as buttons. A fourth would mean that something else
        // takes taps, a missing one that a button is not drawn.
        for (const auto& entry : checked.Dump.Entries)
            buttons += entry.Button ? 1 : 0;
        EXPECT_EQ(buttons, 3) << "confirm, decline and the privacy link take taps";

        // Destroys the screen, drops the last reference held here and runs a frame. Otherwise the
        // next screen would share the canvas with this one, and the count of 3 buttons would no
        // longer hold.
        Runtime->Destroy(root);
        m_keep.reset();
        Frame();
    }
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// A content folder of the app's theme and colour table, and the screen documents given.
class ScratchContent
{
public:
    // Copies only the theme and the colours and makes the folder for the screens, but writes no
    // screen document. A case that writes none thus tests the missing file.
    ScratchContent() : m_folder("shared-login-content-")
    {
        const std::filesystem::path app(RUVADI_APP_CONTENT_DIR);
        for (const char* file : {"theme.json", "color_config.json"})
            std::filesystem::copy_file(app / file, m_folder.Path() / file);
        std::filesystem::create_directories(m_folder.Path() / "ui" / "sharedlogin");
    }
    // Takes the bare screen name: "ConfirmNewPlayer" is written to
    // ui/sharedlogin/ConfirmNewPlayer.layout.json.
    void Write(const std::string& screen, std::string_view text) const
    {
        Engine::Testing::WriteFile(m_folder.Path() / "ui" / "sharedlogin" / (screen + ".layout.json"), text);
    }
    // The app's document of the screen with one text replaced.
    void WriteChanged(const std::string& screen, std::string_view from, std::string_view to) const
    {
        std::string text = Engine::Testing::ReadAll(std::filesystem::path(RUVADI_APP_CONTENT_DIR) / "ui" /
                                                    "sharedlogin" / (screen + ".layout.json"));
        // Only the first occurrence is replaced. If the text is not there, the test fails at once;
        // otherwise a reworded app document would leave the case running on an unchanged file.
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        Write(screen, text);
    }
    [[nodiscard]] const std::filesystem::path& Path() const { return m_folder.Path(); }

private:
    Engine::Testing::ScratchFolder m_folder;
};

// One way to spoil a document. From must match the app's file to the character, spaces and line
// breaks included.
struct FaultCase
{
    const char* Name;
    const char* From; // the text of the app's document replaced, or null: no document
    const char* To;
    const char* Reason; // what the error line says besides the file
};

// Covers documents that cannot be turned into the screen at all. The builder must return null, log
// one platform error and leave no node on the canvas.
TEST_P(SharedLoginScreens, ADocumentThatDoesNotGiveTheScreenShowsNoneAndSaysWhy)
{
    const std::vector<FaultCase> faults = {
        {"Missing", nullptr, nullptr, "ConfirmUseCredentials.layout"},
        {"NotJson", "\"children\": [", "\"children\": [[", "not JSON"},
        {"UnknownThemeColour", "\"@surface\"", "\"@panelColour\"", "panelColour"},
        {"UnknownField", "\"type\": \"CanvasGroup\"", "\"type\": \"CanvasGroup\", \"opacity\": 1", "opacity"},
        {"AnotherScreensRoot", "\"name\": \"ConfirmUseCredentials\"", "\"name\": \"ConfirmNewPlayer\"",
         "the root of ui/sharedlogin/ConfirmUseCredentials.layout is 'ConfirmNewPlayer'"},
    };
    for (const auto& fault : faults)
    {
        SCOPED_TRACE(fault.Name);
        const ScratchContent content;
        // With From null nothing is written, which leaves the folder without the document.
        if (fault.From != nullptr)
            content.WriteChanged(SharedLoginTemplates::kConfirmUseCredentials, fault.From, fault.To);
        UseFolders(content.Path());
        // Cleared after the new runtime is set up, so that only lines from building the screen are
        // counted.
        m_log->Lines.clear();

        const auto made = SharedLoginTemplates::ConfirmUseCredentials()(*Canvas);
        EXPECT_EQ(made, nullptr);
        const auto errors = Errors();
        // The message is built only when the count is not 1. Then the list is either empty or has
        // at least two entries, so errors[1] exists where it is read.
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[1]);
        EXPECT_NE(errors[0].find("The shared login screen ConfirmUseCredentials is not shown"), std::string::npos)
            << errors[0];
        EXPECT_NE(errors[0].find("ConfirmUseCredentials.layout"), std::string::npos) << "names the file";
        EXPECT_NE(errors[0].find(fault.Reason), std::string::npos) << errors[0];
        // Runs a frame before looking at the canvas, so that nodes removed during the failed build
        // are gone by then.
        Frame();
        EXPECT_TRUE(Canvas->GetTransform().Children().empty()) << "nothing of the screen is left";
    }
}

// Covers documents that load well but lack something the controller looks up. The complaint is
// expected on Console and not in the platform log, the other way round from the test above.
TEST_P(SharedLoginScreens, ADocumentWithoutAPartTheControllerNeedsShowsNoScreenAndNamesThePart)
{
    const std::vector<FaultCase> faults = {
        {"LabelUnderAnotherName", "{\"name\": \"DeclineLabel\"", "{\"name\": \"Label\"",
         "screen 'ConfirmNewPlayer': no node at 'Panel/Decline/DeclineLabel'"},
        {"DeclineIsNoButton", ",\n         {\"type\": \"Button\", \"targetGraphic\": \"Panel/Decline\"}", "",
         "screen 'ConfirmNewPlayer': the node at 'Panel/Decline' has no "},
    };
    // Each case gets its own folder and runtime, so nothing loaded for one case can serve the
    // next.
    for (const auto& fault : faults)
    {
        SCOPED_TRACE(fault.Name);
        const ScratchContent content;
        content.WriteChanged(SharedLoginTemplates::kConfirmNewPlayer, fault.From, fault.To);
        UseFolders(content.Path());
        Console.clear();

        const auto made = SharedLoginTemplates::ConfirmNewPlayer()(*Canvas);
        EXPECT_EQ(made, nullptr);
        EXPECT_EQ(LinesContaining(fault.Reason), 1);
        // Two matching lines would mean that a second part was not found either, so the change
        // broke more than intended.
        EXPECT_EQ(LinesContaining("screen 'ConfirmNewPlayer'"), 1) << "every other part is found";
        EXPECT_TRUE(Errors().empty()) << Errors().front();
        Frame();
        EXPECT_TRUE(Canvas->GetTransform().Children().empty()) << "nothing of the screen is left";
    }
}

TEST_P(SharedLoginScreens, TheConsumersCanvasScalesAsTheScreenCanvasAndDrawsAboveTheLoginScreens)
{
    // Declared before the call that takes its address, so it exists for as long as this test uses
    // the consumer.
    Testing::ImmediateQueue queue;
    auto& flow = Runtime->CreateObject("Flow");
    const auto ui = SharedLoginTemplates::Consumer(flow, &queue);
    ASSERT_NE(ui.Canvas, nullptr);
    // Runs one frame before the scale factors are read, so both canvases have been through an
    // update at this screen size.
    Frame();
    auto* consumer = ui.Canvas->GetComponent<Engine::Canvas>();
    auto* screens = Canvas->GetComponent<Engine::Canvas>();
    ASSERT_NE(consumer, nullptr);
    ASSERT_NE(screens, nullptr);
    EXPECT_FLOAT_EQ(consumer->ScaleFactor(), screens->ScaleFactor());
    // Equality alone would also hold with both factors at 0; this rules that out.
    EXPECT_GT(consumer->ScaleFactor(), 0.99f);
    // The higher sorting order is drawn on top, so the consumer's canvas must exceed that of the
    // login screens and not just equal it.
    EXPECT_GT(consumer->SortingOrder(), screens->SortingOrder());
    EXPECT_NE(ui.Canvas->GetComponent<Engine::GraphicRaycaster>(), nullptr) << "its buttons take taps";
}

// Repeats every test of the fixture for each phone screen and puts the size into the test's name.
INSTANTIATE_TEST_SUITE_P(Phones, SharedLoginScreens, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Corvane::Platform::SharedLogin
