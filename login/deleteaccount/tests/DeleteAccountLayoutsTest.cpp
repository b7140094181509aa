// The deletion's screens as their documents show them: each screen built by its template, with the English texts the
// flow puts in it, at both phone sizes through the legibility check; the templates bound to their documents; and
// documents that are damaged or lack a node a screen needs.

#include "core/Format.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"
#include "login/deleteaccount/ConfirmDeleteGuiController.h"
#include "login/deleteaccount/DeleteAccountErrorGuiController.h"
#include "login/deleteaccount/DeleteAccountIntroGuiController.h"
#include "login/deleteaccount/DeleteAccountTemplates.h"
#include "login/deleteaccount/HelpshiftConfirmationGuiController.h"
#include "login/deleteaccount/ObjectLocator.h"
#include "login/deleteaccount/PhoneAuthGuiController.h"
#include "login/deleteaccount/ScheduledDeleteGuiController.h"
#include "login/deleteaccount/tests/ScratchContent.h"
#include "login/gui/LocalizedText.h"
#include "platform/promises/PromiseUtil.h"
#include "platform/tests/RecordingStream.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Corvane::Platform::DeleteAccount::Testing
{
namespace
{

using Ruvadi::Engine::GameObject;
using Ruvadi::Engine::LayoutPaths;
using Template = std::shared_ptr<Ruvadi::Engine::ObjectTemplate>;

// The deletion table's English texts by key.
std::map<std::string, std::string> EnglishTexts()
{
    // The path starts from RUVADI_STREAMING_ASSETS_SOURCE, not from the content folder a test
    // sets, so the texts stay the same whichever folder the runtime reads.
    std::ifstream in(std::filesystem::path(RUVADI_STREAMING_ASSETS_SOURCE) / "cvx-localization" / "cvx-delete-account" /
                     "english.json");
    std::stringstream text;
    text << in.rdbuf();
    // The false argument turns parse exceptions off. A file that cannot be opened leaves the text
    // empty, the parse then gives a discarded value, and the check below returns an empty map,
    // which ShowEnglishTexts reports.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    std::map<std::string, std::string> texts;
    if (!json.is_object() || !json.contains("data") || !json["data"].is_array())
        return texts;
    // The table is one flat array in which a key is followed by its text: ["a", "A", "b", "B"] is
    // read at i = 0 and i = 2. Testing i + 1 < size() leaves out a last key without a text and,
    // unlike size() - 1, cannot wrap round on an empty array. A repeated key keeps its last text.
    const auto& data = json["data"];
    for (std::size_t i = 0; i + 1 < data.size(); i += 2)
        if (data[i].is_string() && data[i + 1].is_string())
            texts[data[i].get<std::string>()] = data[i + 1].get<std::string>();
    return texts;
}

// The longest values the flow puts in the texts: a code name of the most UTF-16 units the confirm screen keeps, in
// wide letters, and a long e-mail address on file.
constexpr const char* kLongestName = "MWMWMWMWMWMWMWM";
constexpr const char* kLongAddress = "alexandra.montgomery-whitfield1987@example-mail.com";

// One row of the legibility test: the screen to build and the values its texts are formatted with.
struct ScreenCase
{
    const char* Name;
    // A function rather than a finished template, because kScreens is initialised before the tests
    // run; the template is asked for when a test calls Make, after the content folder is set.
    std::function<Template()> Make;
    // The arguments of the keys that take one, as the flow gives them.
    std::map<std::string, std::string> Arguments;
};

// A screen with an empty argument map shows its texts as they stand in the table. The waiting
// hours come from the controller's own constant, so the text checked here follows a change of it.
const ScreenCase kScreens[] = {
    {"Intro", [] { return DeleteAccountTemplates::Intro(); }, {}},
    {"HelpshiftConfirmation",
     [] { return DeleteAccountTemplates::HelpshiftConfirmation(); },
     {{"delete_account_helpshift_verify_desc", kLongAddress},
      {"delete_account_helpshift_verify_note",
       std::to_string(HelpshiftConfirmationGuiController::HelpshiftWaitHours)}}},
    {"Error", [] { return DeleteAccountTemplates::Error(); }, {}},
    {"ScheduledDelete", [] { return DeleteAccountTemplates::ScheduledDelete(); }, {}},
    {"PhoneAuth", [] { return DeleteAccountTemplates::PhoneAuth(); }, {}},
    {"ConfirmDelete",
     [] { return DeleteAccountTemplates::ConfirmDelete(); },
     {{"delete_account_confirm_account_deletion_prompt", kLongestName}}},
};

// The test calls Make first, because ShowEnglishTexts writes into the objects it made, and
// CheckScreen last, because it must see the final texts.
class DeleteAccountLayouts : public Ruvadi::Engine::LayoutScreenTest
{
protected:
    // The screen its template makes, under a new screen canvas; null when it makes none.
    GameObject* Make(const Template& screen)
    {
        std::string error;
        const auto canvas = Ruvadi::Engine::LayoutContent::Load(*Runtime, kScreenCanvas, &error);
        if (canvas == nullptr)
        {
            // ADD_FAILURE records the error and lets the function return null; the ASSERT macros
            // cannot be used here, since they need a function that returns void.
            ADD_FAILURE() << error;
            return nullptr;
        }
        // The canvas is instantiated before the screen, which takes the canvas's transform as its
        // parent.
        Canvas = &canvas->Instantiate(*Runtime);
        auto& made = screen->Instantiate(*Runtime, &Canvas->GetTransform());
        // Instantiate returns an object even when the document is unusable, but without the screen
        // component. Looking for the component turns that case into the null the caller asserts
        // on.
        return made.GetComponent<DeleteAccountScreen>() != nullptr ? &made : nullptr;
    }

    // Every localized text of the screen shows its key's English text, formatted with the flow's argument; every
    // text of the flow is shown, the incorrect-name text and the revoke button included.
    static void ShowEnglishTexts(GameObject& screen, const ScreenCase& row)
    {
        // Static, so the file is read at the first call and the same table then serves the other
        // screens and phone sizes.
        static const auto texts = EnglishTexts();
        // A failed ASSERT in this helper returns from the helper only; the test is marked as
        // failed but goes on to CheckScreen.
        ASSERT_FALSE(texts.empty()) << "the deletion's English table";
        // Inactive children are included because some texts start hidden, such as the
        // incorrect-name text; without them those texts would be checked with whatever the
        // document holds.
        for (const auto& localized :
             screen.GetComponentsInChildren<GuiFrameworkCommon::LocalizedText>(Ruvadi::Engine::IncludeInactive::Yes))
        {
            const auto found = texts.find(localized->Key());
            ASSERT_NE(found, texts.end()) << localized->Key();
            // Only a key listed in the row goes through Format. The prompt of the confirm screen,
            // for example, gets kLongestName put in its text, while its title has no entry and is
            // set unformatted.
            const auto argument = row.Arguments.find(localized->Key());
            localized->GetText()->SetText(argument == row.Arguments.end()
                                              ? found->second
                                              : Ruvadi::Core::Format(found->second, argument->second));
        }
        // The intro's code name and the confirm screen's typed name, on the screens that have them.
        if (auto* codename = DeleteAccountTemplates::Find(screen, "Codename"))
            codename->GetComponent<Ruvadi::Engine::Text>()->SetText("RUVADI");
        // Find gives null on a screen without such a node, so the same helper serves all the rows.
        // The input gets the longest name too, so its field is checked at its widest content.
        if (auto* input = DeleteAccountTemplates::Find(screen, "NameInput"))
            input->GetComponent<Ruvadi::Engine::InputField>()->SetText(kLongestName);
    }
};

// The test's parameter is the phone size, and the screens are a loop inside it, so each size
// checks all the rows of kScreens.
TEST_P(DeleteAccountLayouts, EveryScreenIsLegibleWithTheLongestTextsTheFlowShows)
{
    for (const auto& row : kScreens)
    {
        SCOPED_TRACE(row.Name);
        // Set before Make, which loads the canvas and the screen from the runtime's content.
        UseContentFolder(RUVADI_APP_CONTENT_DIR);
        GameObject* screen = Make(row.Make());
        // This ends the test, so the screens after a row that cannot be made are not checked in
        // that run.
        ASSERT_NE(screen, nullptr);
        ShowEnglishTexts(*screen, row);
        const auto shown = CheckScreen();
        EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    }
    // The engine starts its line about a missing node with this prefix, as in "screen
    // 'DeleteAccountIntro': no node at 'Panel/Title'". None may appear for the undamaged
    // documents.
    EXPECT_EQ(LinesContaining("screen '"), 0) << "every node the screens need is in their documents";
}

// Makes one test for each entry of kPhoneScreens, with SizeName giving the end of the test's name.
INSTANTIATE_TEST_SUITE_P(Phones, DeleteAccountLayouts,
                         testing::ValuesIn(Ruvadi::Engine::LayoutScreenTest::kPhoneScreens),
                         Ruvadi::Engine::LayoutScreenTest::SizeName);

// A screen's field and the node of its document it must be: the node's text with the key's localized text, or the
// node's component itself.
struct BoundField
{
    // The path from the screen's root object, written as LayoutPaths::FindObject takes it.
    const char* Path;
    // Null when the screen's field is not bound; the comparison with the node found by path then
    // fails.
    const GameObject* Node;                                       // the field's object
    const GuiFrameworkCommon::LocalizedText* Localized = nullptr; // a localized text's field
    // A null key marks a field that is a plain node, and the test then leaves out the checks of
    // the localized text.
    const char* Key = nullptr;                                    // and its key
};

// Reads a localized text's field. An unbound field gives a null Node instead of being
// dereferenced, so the test reports the path that failed and does not crash.
BoundField Localized(const char* path, const DeleteAccountScreen::Text& field, const char* key)
{
    const auto* text = field.Get();
    return {path, text != nullptr ? &text->Owner() : nullptr, text, key};
}

// For a field that holds a component: the node compared is the object that owns it.
BoundField Node(const char* path, const Ruvadi::Engine::Component* field)
{
    return {path, field != nullptr ? &field->Owner() : nullptr, nullptr, nullptr};
}

// For a field that holds the object itself. The pointer's type picks between the two overloads, so
// the rows of kBindings can write both kinds the same way.
BoundField Node(const char* path, const GameObject* field)
{
    return {path, field, nullptr, nullptr};
}

// Fields runs on the instantiated root, because the screen's fields can be read only once the
// template has made the screen.
struct BindingCase
{
    const char* Name;
    std::function<Template()> Make;
    std::function<std::vector<BoundField>(GameObject&)> Fields;
};

// The result of GetComponent is dereferenced without a check, so root must hold an S. The test
// asserts that a screen component exists before it calls Fields.
template <typename S> S& ScreenOf(GameObject& root)
{
    return *root.GetComponent<S>();
}

// Each path and key is written out here instead of being taken from the templates, so a change on
// one side alone fails the test. A node moved or renamed in a document needs its row changed too.
// The lambdas name their return type because a braced list gives none to deduce.
const BindingCase kBindings[] = {
    {"Intro", [] { return DeleteAccountTemplates::Intro(); },
     [](GameObject& root) -> std::vector<BoundField>
     {
         auto& s = ScreenOf<DeleteAccountIntroGuiController>(root);
         return {
             Localized("Panel/Title", s.deleteAccountIntroTitle, "delete_account_intro_title"),
             Localized("Panel/Description", s.deleteAccountIntroDescription, "delete_account_intro_desc"),
             Localized("Panel/Continue/Label", s.deleteAccountIntroButtonContinue, "delete_account_button_continue"),
             Localized("Panel/Back/Label", s.deleteAccountIntroButtonBack, "delete_account_button_back"),
             Node("Panel/Codename", s.codename.Get()),
             Node("Panel/Logo", s.appLogoParent.Get())};
     }},
    {"HelpshiftConfirmation", [] { return DeleteAccountTemplates::HelpshiftConfirmation(); },
     [](GameObject& root) -> std::vector<BoundField>
     {
         // The revoke button has two fields on two nodes: the label's text on the child, and the
         // button's own node, which the flow hides when there is no vendor login.
         auto& s = ScreenOf<HelpshiftConfirmationGuiController>(root);
         return {
             Localized("Panel/Title", s.helpshiftConfirmationTitle, "delete_account_helpshift_verify_title"),
             Localized("Panel/Description", s.helpshiftConfirmationDescription, "delete_account_helpshift_verify_desc"),
             Localized("Panel/Note", s.helpshiftConfirmationNote, "delete_account_helpshift_verify_note"),
             Localized("Panel/Ok/Label", s.helpshiftConfirmationButtonOk, "delete_account_button_ok"),
             Localized("Panel/AppleRevoke/Label", s.helpshiftConfirmationRevokeButton,
                       "delete_account_apple_revoke_help"),
             Node("Panel/AppleRevoke", s.helpshiftAppleRevokeButtonObject.Get())};
     }},
    {"Error", [] { return DeleteAccountTemplates::Error(); },
     [](GameObject& root) -> std::vector<BoundField>
     {
         auto& s = ScreenOf<DeleteAccountErrorGuiController>(root);
         return {
             Localized("Panel/Title", s.deleteAccountErrorTitle, "delete_account_error_generic_title"),
             Localized("Panel/Description", s.deleteAccountErrorDescription, "delete_account_error_generic_desc"),
             Localized("Panel/Contact/Label", s.deleteAccountErrorButtonContact,
                       "delete_account_button_contact_corvane"),
             Localized("Panel/TryAgain/Label", s.deleteAccountErrorButtonTryAgain, "delete_account_button_try_again")};
     }},
    {"ScheduledDelete", [] { return DeleteAccountTemplates::ScheduledDelete(); },
     [](GameObject& root) -> std::vector<BoundField>
     {
         auto& s = ScreenOf<ScheduledDeleteGuiController>(root);
         return {Localized("Panel/Title", s.scheduledDeleteTitle, "delete_account_scheduled_title"),
                 Localized("Panel/Description", s.scheduledDeleteDescription, "delete_account_scheduled_desc"),
                 Localized("Panel/Ok/Label", s.scheduledDeleteButtonOk, "delete_account_button_ok")};
     }},
    {"PhoneAuth", [] { return DeleteAccountTemplates::PhoneAuth(); },
     [](GameObject& root) -> std::vector<BoundField>
     {
         auto& s = ScreenOf<PhoneAuthGuiController>(root);
         return {Localized("Panel/Title", s.phoneAuthTitle, "delete_account_device_lock_title"),
                 Localized("Panel/Description", s.phoneAuthDescription, "delete_account_device_lock_desc"),
                 Localized("Panel/WhyWeAsk/Label", s.phoneAuthLink, "delete_account_device_lock_help"),
                 Localized("Panel/Continue/Label", s.phoneAuthButtonContinue, "delete_account_button_continue"),
                 Localized("Panel/Cancel/Label", s.phoneAuthButtonCancel, "delete_account_button_cancel")};
     }},
    {"ConfirmDelete", [] { return DeleteAccountTemplates::ConfirmDelete(); },
     [](GameObject& root) -> std::vector<BoundField>
     {
         // Panel/TypeName and Panel/Incorrect are each listed twice, because the screen holds two
         // fields for each: the localized text, and a second one through which it is shown or
         // hidden. Both must lead to the same node.
         auto& s = ScreenOf<ConfirmDeleteGuiController>(root);
         return {
             Localized("Panel/Title", s.confirmDeleteTitle, "delete_account_confirm_account_deletion_title"),
             Localized("Panel/Prompt", s.confirmDeletePrompt, "delete_account_confirm_account_deletion_prompt"),
             Localized("Panel/TypeName", s.confirmDeleteTypeName, "delete_account_confirm_account_deletion_username"),
             Localized("Panel/Incorrect", s.confirmDeleteIncorrect, "delete_account_confirm_account_deletion_error"),
             Localized("Panel/Delete/Label", s.confirmDeleteButtonDelete,
                       "delete_account_confirm_account_delete_button"),
             Localized("Panel/Cancel/Label", s.confirmDeleteButtonCancel, "delete_account_button_cancel"),
             Node("Panel/TypeName", s.confirmDeleteTypeNameTextObject.Get()),
             Node("Panel/Incorrect", s.confirmDeleteIncorrectTextObject.Get()),
             Node("Panel/Delete", s.deleteButtonObject.Get()),
             Node("Panel/NameInput", s.nameInputObject.Get())};
     }},
};

// The screens' templates on a runtime whose content folder is the app's, or a scratch copy of it; the deletion
// channel's lines recorded.
class DeleteAccountDocuments : public Ruvadi::Engine::TestRuntime
{
protected:
    // Log is registered last, after the other streams are cleared and the first runtime is built,
    // so it starts without the lines of that setup.
    void SetUp() override
    {
        TestRuntime::SetUp();
        UseContentFolder(RUVADI_APP_CONTENT_DIR);
        Debugging::LogService::ClearLogStreams();
        Debugging::LogService::RegisterLogStream(Log);
    }
    // The streams are cleared before the base class tears down, so its lines no longer reach Log.
    void TearDown() override
    {
        Debugging::LogService::ClearLogStreams();
        TestRuntime::TearDown();
    }

    // The old runtime is destroyed before the new one is built; assigning directly would keep both
    // alive for a moment. Call this before instantiating anything a test needs, since objects are
    // made on the runtime it replaces.
    void UseContentFolder(const std::filesystem::path& folder)
    {
        Ruvadi::Engine::AppInfo app;
        app.ContentPath = folder.string();
        Runtime.reset();
        Runtime = std::make_unique<Ruvadi::Engine::Runtime>(Clock, app, Ruvadi::Engine::DeviceInfo{});
    }

    // Counts the error lines of the deletion channel that contain the text. An empty text is found
    // in any message, so DeletionErrors("") counts all the channel's errors.
    [[nodiscard]] int DeletionErrors(std::string_view text) const
    {
        int count = 0;
        for (const auto& line : Log->Lines)
            count += line.Channel == "DeleteAccount" && line.Level == Debugging::LogLevel::Error &&
                             line.Message.find(text) != std::string::npos
                         ? 1
                         : 0;
        return count;
    }

    std::shared_ptr<Debugging::Testing::RecordingStream> Log = std::make_shared<Debugging::Testing::RecordingStream>();
};

TEST_F(DeleteAccountDocuments, EachScreensFieldsAreTheNodesOfItsDocument)
{
    for (const auto& row : kBindings)
    {
        SCOPED_TRACE(row.Name);
        // The template is instantiated without a canvas as its parent, since this test compares
        // bindings and not positions.
        auto& root = row.Make()->Instantiate(*Runtime);
        ASSERT_NE(root.GetComponent<DeleteAccountScreen>(), nullptr);
        for (const auto& field : row.Fields(root))
        {
            SCOPED_TRACE(field.Path);
            // The node is looked up by path apart from the screen's own binding, and then the two
            // pointers are compared, so a field bound to another node with the same text still
            // fails.
            const GameObject* node = LayoutPaths::FindObject(root, field.Path);
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(field.Node, node);
            if (field.Key != nullptr)
            {
                ASSERT_NE(field.Localized, nullptr);
                EXPECT_EQ(field.Localized->Key(), field.Key);
                // The localized text must write into the Text of this very node; one that pointed
                // at another node's Text would pass the key check alone.
                EXPECT_EQ(field.Localized->GetText(), node->GetComponent<Ruvadi::Engine::Text>());
            }
        }
    }
    EXPECT_EQ(LinesContaining("screen '"), 0);
}

// The buttons are found by their paths and pressed, so a handler the document fails to connect
// leaves its counter at 0.
TEST_F(DeleteAccountDocuments, TheDocumentsButtonsCallTheScreensHandlers)
{
    auto& root = DeleteAccountTemplates::Intro()->Instantiate(*Runtime);
    auto* intro = root.GetComponent<DeleteAccountIntroGuiController>();
    ASSERT_NE(intro, nullptr);
    int continued = 0;
    int cancelled = 0;
    // Declared before Initialize and kept to the end of the test, because the screen is given the
    // locator itself and is pressed afterwards.
    ObjectLocator locator;
    intro->Initialize(
        locator, "RUVADI", nullptr,
        [&continued]
        {
            ++continued;
            return Promises::PromiseUtil::GetSucceededFuture();
        },
        [&cancelled] { ++cancelled; });
    EXPECT_EQ(LayoutPaths::Find<Ruvadi::Engine::Text>(root, "Panel/Codename")->GetText(), "RUVADI");
    // Back is pressed first and its counter checked before Continue is pressed, so handlers
    // connected the wrong way round fail at the first check.
    LayoutPaths::Find<Ruvadi::Engine::Button>(root, "Panel/Back")->Press();
    EXPECT_EQ(cancelled, 1);
    LayoutPaths::Find<Ruvadi::Engine::Button>(root, "Panel/Continue")->Press();
    EXPECT_EQ(continued, 1);
}

// A document that cannot be used: the template makes an empty object without the screen, and one error says why.
struct FaultCase
{
    const char* Name;
    // Changes the scratch copy of the content, so the app's own documents stay as they are.
    std::function<void(const ScratchContent&)> Damage;
    const char* Error;      // in the one error line
    // True when the template reports the fault on the deletion channel, false when the engine
    // reports it; the test picks the counter by this.
    bool OnDeletionChannel; // else the engine's line of the missing node
};

// The base fixture takes no parameter, so WithParamInterface adds it.
class DamagedIntro : public DeleteAccountDocuments, public testing::WithParamInterface<FaultCase>
{
};

constexpr const char* kIntroFile = "ui/deleteaccount/Intro.layout.json";

TEST_P(DamagedIntro, MakesNoScreenAndSaysWhyOnce)
{
    const ScratchContent content;
    // The damage is done before the runtime is built on the folder, so no undamaged document can
    // have been loaded from it. The scratch content is a local and outlives the checks.
    GetParam().Damage(content);
    UseContentFolder(content.Folder());
    auto& made = DeleteAccountTemplates::Intro()->Instantiate(*Runtime);
    // One frame is run so that an error raised only then is counted below as well.
    Frame();
    EXPECT_EQ(made.GetComponent<DeleteAccountScreen>(), nullptr);
    const int deletion = DeletionErrors(GetParam().Error);
    const int engine = LinesContaining(GetParam().Error);
    EXPECT_EQ(GetParam().OnDeletionChannel ? deletion : engine, 1);
    // The sum covers both sources: a missing file must give 1 + 0, and a missing title node 0 + 1.
    // A fault reported by both would give 2 and fail.
    EXPECT_EQ(DeletionErrors("") + LinesContaining("screen '"), 1) << "one error, nothing more";
}

// The document of the scratch folder with its first "from" replaced by "to".
void Replace(const ScratchContent& content, std::string_view from, std::string_view to)
{
    std::string text = content.Read(kIntroFile);
    const auto at = text.find(from);
    // Without this check, a document that no longer holds the text would be written back
    // unchanged, and the case would test an undamaged screen.
    ASSERT_NE(at, std::string::npos) << from;
    content.Write(kIntroFile, text.replace(at, from.size(), to));
}

// The cases fail at different stages: no file, text that breaks off after a comma, a colour name
// the theme lacks, and valid JSON in which a node has another name. The searched texts include
// their quotes, so "Title" matches a whole JSON string and not part of a longer one.
INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedIntro,
    testing::Values(
        FaultCase{"Missing", [](const ScratchContent& c) { c.Remove(kIntroFile); },
                  "The Intro screen is not shown: layout ui/deleteaccount/Intro.layout", true},
        FaultCase{"NotJson", [](const ScratchContent& c) { c.Write(kIntroFile, "{\"name\": \"DeleteAccountIntro\","); },
                  "The Intro screen is not shown: layout ui/deleteaccount/Intro.layout", true},
        FaultCase{"UnknownThemeColour", [](const ScratchContent& c) { Replace(c, "\"@surface\"", "\"@nope\""); },
                  "the theme has no colour 'nope'", true},
        FaultCase{"TitleMissing", [](const ScratchContent& c) { Replace(c, "\"Title\"", "\"Heading\""); },
                  "screen 'DeleteAccountIntro': no node at 'Panel/Title'", false}),
    [](const auto& info) { return std::string(info.param.Name); });

// The deletion's screens are modal: their canvas draws above the loading screen, which covers the login screens.
TEST(DeleteAccountCanvas, DrawsAboveTheLoadingScreen)
{
    // Parse exceptions are off, so a missing or broken file gives a discarded value; at() in the
    // next lambda then throws on it, and the test fails instead of comparing a default order.
    const auto read = [](const char* file)
    {
        std::ifstream in(std::filesystem::path(RUVADI_APP_CONTENT_DIR) / "ui" / "scenes" / file);
        return nlohmann::json::parse(in, nullptr, false);
    };
    // A Canvas without a sortingOrder counts as 0, and so does a document with no Canvas among its
    // components.
    const auto sorting = [](const nlohmann::json& document)
    {
        for (const auto& component : document.at("components"))
            if (component.at("type") == "Canvas")
                return component.value("sortingOrder", 0);
        return 0;
    };
    // The order must be strictly login, loading, deletion; equal numbers fail too.
    const int loading = sorting(read("LoadingScreen.layout.json"));
    EXPECT_GT(loading, sorting(read("Login.layout.json")));
    EXPECT_GT(DeleteAccountTemplates::kCanvasSortingOrder, loading);
}

} // namespace
} // namespace Corvane::Platform::DeleteAccount::Testing
