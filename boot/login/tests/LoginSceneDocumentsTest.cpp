/*
 * Checks the "Login" and "Boot" scenes against the layout documents they are built from. Tests on
 * the plain fixture load a scene and compare the pointers its controllers hold with the nodes
 * found by path. The other tests work on a scratch copy of the documents: the copy is made, the
 * runtime is pointed at it, one document is damaged, log capture starts, and then the scene is
 * loaded. That order matters, because the damage must be on disk and the capture running before
 * Load reads anything. A damaged document must give one error, not a crash or a half-built scene.
 */
#include "boot/BuiltInScenes.h"
#include "boot/login/LoginChoiceGuiController.h"
#include "boot/login/LoginGuiController.h"
#include "boot/login/LoginScenes.h"
#include "boot/login/LoginState.h"
#include "boot/login/tests/LoginFakes.h"
#include "core/tests/LogCapture.h"
#include "engine/tests/ScratchFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace Ruvadi::Boot::Login
{
namespace
{
namespace fs = std::filesystem;
using Engine::LayoutPaths;
using Scenes = LoginScenes;

// Reads in binary so that an edit writes back the same bytes around it. A file that cannot be
// opened gives empty text, which Replace then reports as a text it could not find.
std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const fs::path& file, const std::string& text)
{
    // The unnamed stream is closed at the end of this statement, so the text is on disk before a
    // scene load reads it. Truncating matters when the new text is shorter than the old, as in
    // Truncate: no old tail is left behind.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A copy of the app's layout documents (and their theme) in a scratch folder, for a test to damage.
class ContentCopy
{
public:
    // The copy is recursive because the documents sit in subfolders such as ui/login, ui/scenes
    // and ui/boot. These filesystem calls throw when they fail, so a test never starts on a
    // partial copy.
    ContentCopy() : m_folder("login-content-")
    {
        const fs::path app = RUVADI_APP_CONTENT_DIR;
        fs::copy(app / "ui", m_folder.Path() / "ui", fs::copy_options::recursive);
        for (const char* file : {"theme.json", "color_config.json"}) // the theme and the colour table it reads
            fs::copy_file(app / file, m_folder.Path() / file);
    }
    [[nodiscard]] fs::path Path() const { return m_folder.Path(); }
    // Keys leave out the last extension: "ui/scenes/Login.layout" becomes
    // ui/scenes/Login.layout.json under the scratch folder.
    [[nodiscard]] fs::path File(const std::string& key) const { return m_folder.Path() / (key + ".json"); }
    // Replaces the first occurrence of a text in the document at the key.
    void Replace(const std::string& key, const std::string& from, const std::string& to) const
    {
        std::string text = ReadAll(File(key));
        const auto at = text.find(from);
        // Fails the test when a document no longer contains the text, as otherwise the damage
        // would silently not happen. ASSERT returns from this function only, so the calling test
        // still runs on.
        ASSERT_NE(at, std::string::npos) << from << " is not in " << key;
        WriteAll(File(key), text.replace(at, from.size(), to));
    }

private:
    Engine::Testing::ScratchFolder m_folder;
};

// Builds the settings that make a runtime read its documents from the given folder and open no
// scene by itself.
Engine::AppInfo ContentAt(const fs::path& folder)
{
    Engine::AppInfo app;
    app.ContentPath = folder.string();
    app.FirstScene.clear(); // the test loads the scene it checks
    return app;
}

// The "Login" and "Boot" scenes on a runtime whose content folder the test chooses.
class LoginSceneDocuments : public Testing::RuntimeFixture
{
protected:
    LoginSceneDocuments() = default;
    explicit LoginSceneDocuments(const fs::path& content) : RuntimeFixture(ContentAt(content)) {}

    // Registers the builders of both scene sets before loading, since a scene is loaded by its
    // registered name. The result of the load is dropped because tests judge it by the objects and
    // log lines it leaves. A test that wants a second scene calls LoadScene directly, so
    // registration runs once per runtime.
    void Load(const char* scene)
    {
        BuiltInScenes::Register(Runtime());
        LoginScenes::Register(Runtime());
        (void)Runtime().LoadScene(scene);
    }
};

TEST_F(LoginSceneDocuments, TheLoginChoiceControllerHoldsEachProviderButtonOfTheDocumentWithItsLabel)
{
    Load("Login");
    auto* screen = Runtime().Find(Scenes::kLoginChoiceScreen);
    ASSERT_NE(screen, nullptr);
    auto* choice = screen->GetComponent<LoginChoiceGuiController>();
    ASSERT_NE(choice, nullptr);
    // The order of the rows is part of the check: row i is compared with entry i of the
    // controller's list, so moving a button in that list means moving its row here.
    const struct
    {
        const char* Name;
        AuthTokenProvider Provider;
    } expected[] = {{Scenes::kGuestButton, AuthTokenProvider::Guest},
                    {Scenes::kGoogleButton, AuthTokenProvider::Google},
                    {Scenes::kSuperAwesomeButton, AuthTokenProvider::SuperAwesome},
                    {Scenes::kFacebookButton, AuthTokenProvider::Facebook},
                    {Scenes::kAppleButton, AuthTokenProvider::Apple}};
    // Stops the test on a different count, because the loop below indexes the controller's list by
    // the table's size.
    ASSERT_EQ(choice->authProviderButtons.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i)
    {
        const auto& entry = choice->authProviderButtons[i];
        // For the Google row this gives "ProviderButtons/GoogleButton", and the label is looked up
        // one level deeper at "ProviderButtons/GoogleButton/GoogleButtonLabel". A label's name is
        // its button's name plus "Label".
        const std::string path = std::string(Scenes::kProviderButtons) + "/" + expected[i].Name;
        EXPECT_EQ(entry.ButtonProvider, expected[i].Provider) << path;
        EXPECT_EQ(entry.ButtonRoot, LayoutPaths::FindObject(*screen, path)) << path;
        EXPECT_EQ(entry.Label, LayoutPaths::Find<Engine::Text>(*screen, path + "/" + expected[i].Name + "Label"))
            << path;
        EXPECT_NE(entry.ButtonRoot->GetComponent<Engine::Button>(), nullptr) << path;
    }
}

TEST_F(LoginSceneDocuments, TheKidSafeFormControllerHoldsTheDocumentsFieldsAndRows)
{
    Load("Login");
    auto* screen = Runtime().Find(Scenes::kSuperAwesomeLoginScreen);
    ASSERT_NE(screen, nullptr);
    auto* form = screen->GetComponent<LoginGuiController>();
    ASSERT_NE(form, nullptr);
    const auto& controls = form->GetControls();
    EXPECT_EQ(controls.usernameInput, LayoutPaths::Find<Engine::InputField>(*screen, Scenes::kUsernameInput));
    EXPECT_EQ(controls.passwordInput, LayoutPaths::Find<Engine::InputField>(*screen, Scenes::kPasswordInput));
    // The next check reads through this pointer, so a null has to end the test here.
    ASSERT_NE(controls.passwordInput, nullptr);
    EXPECT_EQ(controls.passwordInput->GetContentType(), Engine::InputField::ContentType::Password);
    EXPECT_EQ(controls.submitButton, LayoutPaths::Find<Engine::Button>(*screen, Scenes::kSuperAwesomeSubmitButton));
    // Addresses are kept untyped so that one list can hold both objects and text components. Each
    // is paired with the path, below the screen, of the node it should come from.
    const std::vector<std::pair<const void*, const char*>> parts = {
        {controls.titleText, "KidSafeTitle"},
        {controls.registerObject, "RegisterObject"},
        {controls.registerText, "RegisterObject/RegisterText"},
        {controls.registerLinkText, "RegisterObject/RegisterButton/RegisterLinkText"},
        {controls.forgottenObject, "ForgottenObject"},
        {controls.forgottenUserNameText, "ForgottenObject/ForgottenUserNameText"},
        {controls.forgottenPasswordText, "ForgottenObject/ForgotPasswordButton/ForgottenPasswordText"},
        {controls.specialBackground, "KidSafeBackground"},
    };
    for (const auto& [part, path] : parts)
    {
        auto* object = LayoutPaths::FindObject(*screen, path);
        ASSERT_NE(object, nullptr) << path;
        auto* text = object->GetComponent<Engine::Text>();
        // A control may be the node itself or the Text on it. The null test on the Text keeps an
        // unbound control from matching a node that has no Text.
        EXPECT_TRUE(part == object || (text != nullptr && part == text)) << path;
    }
}

TEST_F(LoginSceneDocuments, EveryScreenOfBothScenesComesFromTheDocumentHiddenUntilItsStepShowsIt)
{
    Load("Boot");
    for (const char* name : {Scenes::kBootDelayScreen, Scenes::kConfigurationPopUp, Scenes::kLocationPrompt})
        EXPECT_NE(Runtime().Find(name), nullptr) << name;
    // Together with the three lookups above, this shows that the canvas holds no further screens.
    EXPECT_EQ(Runtime().Find("BootCanvas")->GetTransform().Children().size(), 3u);

    (void)Runtime().LoadScene("Login");
    auto* canvas = Runtime().Find("LoginCanvas");
    ASSERT_NE(canvas, nullptr);
    for (const char* name :
         {Scenes::kAgeGateScreen, Scenes::kAgeGateFailedScreen, Scenes::kTermsScreen, Scenes::kAccountChoiceScreen,
          Scenes::kLoginChoiceScreen, Scenes::kPendingAuthScreen, Scenes::kSuperAwesomeLoginScreen})
    {
        auto* screen = LayoutPaths::FindObject(*canvas, name);
        ASSERT_NE(screen, nullptr) << name;
        // ActiveSelf is the screen's own flag, so a screen is not taken for hidden merely because
        // a parent is.
        EXPECT_FALSE(screen->ActiveSelf()) << name;
    }
    EXPECT_NE(Runtime().Find(Scenes::kLoginState)->GetComponent<LoginState>(), nullptr);
}

// A document with a label renamed: the scene builds, and the part it misses is one error naming the screen and the
// path; that button keeps its authored text.
struct HoldsACopy
{
    // Kept in a base class because bases are built in the order they are listed and before
    // members. A plain member of the test class would not exist yet when its path is passed to the
    // fixture. Bases are destroyed in reverse, so the folder also outlives the runtime reading
    // from it.
    ContentCopy Copy;
};

class ARenamedNode : protected HoldsACopy, public LoginSceneDocuments // the copy is made before the runtime
{
protected:
    ARenamedNode() : LoginSceneDocuments(Copy.Path()) {}
};

TEST_F(ARenamedNode, IsOneErrorNamingTheScreenAndThePathAndTheRestIsBound)
{
    // Only the node's name changes, so the document stays valid JSON and the button above the
    // label is untouched. What fails is the lookup of the label's path.
    Copy.Replace("ui/login/LoginChoice.layout", R"("name": "GoogleButtonLabel")", R"("name": "GoogleText")");
    Core::Testing::LogCapture log;
    Load("Login");
    const auto errors = log.Containing("screen 'LoginChoiceScreen': no node at");
    // Exactly one line may match; on failure every captured text is printed.
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(log.Texts());
    EXPECT_NE(errors.front().find("'ProviderButtons/GoogleButton/GoogleButtonLabel'"), std::string::npos)
        << errors.front();
    auto* screen = Runtime().Find(Scenes::kLoginChoiceScreen);
    ASSERT_NE(screen, nullptr);
    const auto& buttons = screen->GetComponent<LoginChoiceGuiController>()->authProviderButtons;
    // The entry with the missing label stays in the list, so the count is still five and Google is
    // still at index 1. Only its Label is null.
    ASSERT_EQ(buttons.size(), 5u);
    EXPECT_EQ(buttons[1].ButtonProvider, AuthTokenProvider::Google);
    EXPECT_EQ(buttons[1].Label, nullptr);
    EXPECT_NE(buttons[1].ButtonRoot, nullptr);
    EXPECT_NE(Runtime().Find(Scenes::kLoginState), nullptr);
}

// One way to break a document and what the resulting error must say. Every text in Said has to
// occur in that single error, in any order.
struct Damage
{
    const char* Name;
    const char* Scene;
    const char* Key; // the document damaged
    // Takes the copy and the key, so the shared Truncate and Remove and a case's own lambda are
    // called alike.
    std::function<void(const ContentCopy&, const std::string& key)> Apply;
    std::vector<std::string> Said; // parts of the one error
};

class ADamagedDocument : protected HoldsACopy, public LoginSceneDocuments, public testing::WithParamInterface<Damage>
{
protected:
    ADamagedDocument() : LoginSceneDocuments(Copy.Path()) {}
};

TEST_P(ADamagedDocument, IsOneErrorNamingTheFileAndTheReasonAndTheSceneShowsNoScreen)
{
    const Damage& damage = GetParam();
    damage.Apply(Copy, damage.Key);
    Core::Testing::LogCapture log;
    Load(damage.Scene);
    // Runs a few frames so that an error or object arriving after the load is caught too.
    Frames(3);

    std::vector<std::string> errors;
    // Both severities count towards the single error allowed, while lines of other types are
    // ignored.
    for (const auto& line : log.Lines)
        if (line.Type == Engine::LogType::Error || line.Type == Engine::LogType::Exception)
            errors.push_back(line.Text);
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(log.Texts());
    for (const auto& part : damage.Said)
        EXPECT_NE(errors.front().find(part), std::string::npos) << errors.front();
    const std::string scene = damage.Scene;
    // The canvas must be missing even when only one screen's document was damaged: a scene is
    // built whole or not at all.
    EXPECT_EQ(Runtime().Find(scene == "Boot" ? "BootCanvas" : "LoginCanvas"), nullptr);
    // Names from both scenes are checked whichever one was loaded.
    for (const char* name :
         {Scenes::kLoginState, Scenes::kAgeGateScreen, Scenes::kLoginChoiceScreen, Scenes::kBootDelayScreen})
        EXPECT_EQ(Runtime().Find(name), nullptr) << name;
}

// Keeps the first half of the bytes, 500 of 1000 for example, which leaves the JSON's outer
// brackets unclosed.
void Truncate(const ContentCopy& copy, const std::string& key)
{
    const std::string text = ReadAll(copy.File(key));
    WriteAll(copy.File(key), text.substr(0, text.size() / 2));
}

// The scene document may still refer to the deleted file, which is what the missing-screen case
// relies on.
void Remove(const ContentCopy& copy, const std::string& key)
{
    fs::remove(copy.File(key));
}

// Cases that break a screen expect that screen's file in the error, not just the scene's name.
// Each case's Name becomes part of its test name, so it must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ADamagedDocument,
    testing::Values(Damage{"LoginSceneCutShort", "Login", "ui/scenes/Login.layout", Truncate, {"Login", "not JSON"}},
                    Damage{"LoginSceneMissing", "Login", "ui/scenes/Login.layout", Remove, {"ui/scenes/Login.layout"}},
                    Damage{"AScreenCutShort", "Login", "ui/login/LoginChoice.layout", Truncate, {"LoginChoice.layout"}},
                    Damage{"AScreenWithAnUnknownField",
                           "Login",
                           "ui/login/AgeGate.layout",
                           [](const ContentCopy& copy, const std::string& key)
                           { copy.Replace(key, R"("itemHeight")", R"("rowHeight")"); },
                           {"AgeGate.layout", "Dropdown: field 'rowHeight' is unknown"}},
                    Damage{"ASceneWithoutAScreen",
                           "Login",
                           "ui/scenes/Login.layout",
                           [](const ContentCopy& copy, const std::string& key)
                           { copy.Replace(key, R"("name": "PendingAuthScreen")", R"("name": "WaitingScreen")"); },
                           {"Login", "no screen 'PendingAuthScreen'"}},
                    Damage{"BootSceneCutShort", "Boot", "ui/scenes/Boot.layout", Truncate, {"Boot", "not JSON"}},
                    Damage{"ABootScreenMissing", "Boot", "ui/boot/BootDelay.layout", Remove, {"BootDelay.layout"}}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Boot::Login
