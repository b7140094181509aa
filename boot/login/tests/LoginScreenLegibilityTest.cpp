// Every screen of the "Boot" and "Login" scenes, from their documents, as the flow shows it (its texts filled in by
// its controller), drawn on both phone screens and put through the legibility check.

#include "boot/BuiltInScenes.h"
#include "boot/CCSMessage.h"
#include "boot/login/AndroidLocationPromptController.h"
#include "boot/login/CCSMessagePopUp.h"
#include "boot/login/LoginAgeGateGuiController.h"
#include "boot/login/LoginAgeGateState.h"
#include "boot/login/LoginChoiceGuiController.h"
#include "boot/login/LoginScenes.h"
#include "boot/login/LoginState.h"
#include "boot/login/SuperAwesomeLoginGui.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::Boot::Login
{
namespace
{
using Engine::GameObject;
using Engine::LayoutPaths;
using Scenes = LoginScenes;

// One row of the table below: which screen to open, how to fill it, and what its dump must and
// must not contain. Both text lists are matched as parts of a drawn text, so a row can name just
// the start of a long message.
struct ShownScreen
{
    const char* Name;  // what the case shows
    const char* Scene; // "Boot" or "Login"
    const char* Screen;
    // What the flow does before the screen shows (its controller's texts), on the scene as built.
    std::function<void(Engine::Runtime&, GameObject& screen)> Prepare;
    std::vector<std::string> Shown;    // texts the player reads
    std::vector<std::string> NotShown; // texts that must not show
};

// Finds an object by name and returns its component of type T. A missing object is recorded as a
// failure first; then, as for a missing component, the throw leaves the test body, so callers can
// use the reference without a check and the rows after it are not run.
template <typename T> T& Required(Engine::Runtime& runtime, const char* object)
{
    auto* found = runtime.Find(object);
    EXPECT_NE(found, nullptr) << object;
    auto* component = found != nullptr ? found->GetComponent<T>() : nullptr;
    if (component == nullptr)
        throw std::runtime_error(std::string("no such component on ") + object);
    return *component;
}

// Fills the three lists and picks one entry in each. The values are zero-based indices, so they
// have to match the texts the "AgeGate" row expects: 27 gives day "28", 8 gives "September" and 38
// gives "1988".
void FillTheAgeGate(Engine::Runtime& runtime, GameObject& screen)
{
    auto& ageGate = Required<LoginAgeGateState>(runtime, Scenes::kLoginState);
    // Set before YearOptions() is asked for the list, which counts back from this year. A fixed
    // year keeps the expected "1988" true whatever the date of the run.
    ageGate.lastYear = 2026; // as the state sets it from today's date
    screen.GetComponent<LoginAgeGateGuiController>()->InitializeDropdowns(LoginAgeGateState::DayOptions(),
                                                                          ageGate.months, ageGate.YearOptions());
    // The widest choices a player can make.
    LayoutPaths::Find<Engine::Dropdown>(screen, "DayField/DayDropdown")->SetValue(27);
    LayoutPaths::Find<Engine::Dropdown>(screen, "MonthField/MonthDropdown")->SetValue(8);
    // Index 0 is the newest year, so 38 stands for 2026 - 38 = 1988.
    LayoutPaths::Find<Engine::Dropdown>(screen, "YearField/YearDropdown")->SetValue(38);
}

// Puts the provider buttons into the state for a returning or a new player. The fields are plain
// inputs: nothing changes on the screen until RefreshActiveAuthButtons reads them, so that call
// comes last.
void ChooseLogin(Engine::Runtime& runtime, GameObject& screen, bool creatingAccount)
{
    // Without a passed age gate the refresh shows no provider at all, and both login choice rows
    // would miss their buttons.
    Required<LoginState>(runtime, Scenes::kLoginState).AgeGatePassed = true;
    auto& choice = *screen.GetComponent<LoginChoiceGuiController>();
    choice.isCreatingAccount = creatingAccount;
    choice.appleSignInEnabled = true;
    choice.RefreshActiveAuthButtons();
}

// Opens the form for one path, then writes the user name. The new player's row passes an empty
// name and expects the text "User name"; the returning player's row expects "Kiddo_7" in the
// field.
void OpenTheKidSafeForm(GameObject& screen, LoginPath path, const std::string& userName)
{
    screen.GetComponent<SuperAwesomeLoginGui>()->Init(path);
    LayoutPaths::Find<Engine::InputField>(screen, Scenes::kUsernameInput)->SetText(userName);
}

// Rows run in this order, each in a fresh run, so none depends on what an earlier one left behind.
// An empty Prepare means that the screen is checked as its document builds it. Screens with
// several looks, such as the login choice, have one row for each look.
const ShownScreen kScreens[] = {
    {"BootDelay", "Boot", Scenes::kBootDelayScreen, {}, {"Loading..."}, {}},
    {"LocationPrePrompt",
     "Boot",
     Scenes::kLocationPrompt,
     [](Engine::Runtime&, GameObject& screen)
     { screen.GetComponent<AndroidLocationPromptController>()->OnAndroidLocationPrompt(); },
     {"Your location", "This game uses your location", "Continue"},
     {}},
    {"ConfigurationPopUp",
     "Boot",
     Scenes::kConfigurationPopUp,
     [](Engine::Runtime&, GameObject& screen)
     {
         // A message of two long clauses, so the pop-up is checked with a text that needs room.
         // The row looks for its opening words, not the whole sentence.
         CCSMessage message;
         message.Message = "The game is closed for maintenance until 18:00 UTC. Thank you for your patience while we "
                           "make it better; your progress is safe.";
         screen.GetComponent<CCSMessagePopUp>()->OnCCSMessage(message);
     },
     {"Cannot reach the servers", "The game is closed for maintenance", "Loading..."},
     {}},
    {"AgeGate",
     "Login",
     Scenes::kAgeGateScreen,
     FillTheAgeGate,
     {"When were you born?", "Day", "28", "Month", "September", "Year", "1988", "Submit"},
     {}},
    {"AgeGateFailed", "Login", Scenes::kAgeGateFailedScreen, {}, {"Sorry, you cannot play this game."}, {}},
    {"TermsOfService",
     "Login",
     Scenes::kTermsScreen,
     {},
     {"By playing you agree to our", "Terms of Service", "Privacy Policy", "Accept", "Decline"},
     {}},
    {"AccountChoice", "Login", Scenes::kAccountChoiceScreen, {}, {"New player", "I have an account"}, {}},
    {"LoginChoiceOfAReturningPlayer",
     "Login",
     Scenes::kLoginChoiceScreen,
     [](Engine::Runtime& runtime, GameObject& screen) { ChooseLogin(runtime, screen, false); },
     {"Sign in with Apple", "Sign in with Google", "Play as guest", "Privacy policy", "Help", "Back"},
     {"Corvane Kids", "Sign in with Facebook"}},
    {"LoginChoiceOfANewPlayer",
     "Login",
     Scenes::kLoginChoiceScreen,
     [](Engine::Runtime& runtime, GameObject& screen) { ChooseLogin(runtime, screen, true); },
     {"Sign in with Google", "Play as guest", "Privacy policy", "Help", "Back"},
     {"Sign in with Apple", "Corvane Kids", "Sign in with Facebook"}},
    {"PendingAuth", "Login", Scenes::kPendingAuthScreen, {}, {"Signing in...", "Back"}, {}},
    {"KidSafeFormOfANewPlayer",
     "Login",
     Scenes::kSuperAwesomeLoginScreen,
     [](Engine::Runtime&, GameObject& screen) { OpenTheKidSafeForm(screen, LoginPath::NewPlayer, ""); },
     {"Corvane Kids", "User name", "Password", "Sign in", "New here?", "Register", "Back"},
     {"Forgot password?"}},
    {"KidSafeFormOfAReturningPlayer",
     "Login",
     Scenes::kSuperAwesomeLoginScreen,
     [](Engine::Runtime&, GameObject& screen) { OpenTheKidSafeForm(screen, LoginPath::ExistingPlayer, "Kiddo_7"); },
     {"Corvane Kids", "Kiddo_7", "Password", "Sign in", "Forgot password?", "Back"},
     {"New here?", "Forgot your user name?"}},
};

class LoginScreenLegibility : public Engine::LayoutScreenTest
{
protected:
    // A fresh run with the scenes registered, the "Boot" scene loaded in its first frame (its root still inactive);
    // then the case's scene with only its screen showing, and the flow held still.
    GameObject& Show(const ShownScreen& shown)
    {
        // The content folder is set before the scenes are registered and loaded, since they are
        // built from the documents in it.
        UseContentFolder(RUVADI_APP_CONTENT_DIR);
        BuiltInScenes::Register(*Runtime);
        LoginScenes::Register(*Runtime);
        Frame();
        // The scene name also gives the name of its root object: "Login" leads to "LoginRoot".
        const std::string scene = shown.Scene;
        if (scene == "Login")
        {
            (void)Runtime->LoadScene(scene);
            // Done while the root is still inactive. If the root came first, the login flow could
            // start and switch screens by itself.
            Runtime->Find(Scenes::kLoginState)->SetActive(false); // the case shows the screen the flow would
        }
        // The root goes active before the screen does. In the other order, the pop-up and the
        // pre-prompt would hide themselves after being shown, and the check would see nothing of
        // them.
        Runtime->Find(scene + "Root")->SetActive(true); // the pop-up and the pre-prompt hide themselves now
        GameObject* screen = Runtime->Find(shown.Screen);
        if (screen == nullptr)
            throw std::runtime_error(std::string("no screen ") + shown.Screen);
        screen->SetActive(true);
        // Runs after the activation, so the texts it sets are not undone by what the components do
        // on waking. The test guards against an empty function, which would throw when called.
        if (shown.Prepare)
            shown.Prepare(*Runtime, *screen);
        return *screen;
    }
};

// True when a drawn text contains the given words, with the same case. "The game is closed for
// maintenance" is thus found inside the full maintenance message. Entries of other kinds are
// skipped.
[[nodiscard]] bool Shows(const Engine::UiDump& dump, const std::string& text)
{
    for (const auto& entry : dump.Entries)
        if (entry.Kind == "text" && entry.Text.find(text) != std::string::npos)
            return true;
    return false;
}

// Goes through the whole table for one phone size. The checks are EXPECTs, so a row that fails one
// still lets the following rows run.
TEST_P(LoginScreenLegibility, EveryScreenOfTheBootAndLoginScenesCanBeRead)
{
    for (const ShownScreen& shown : kScreens)
    {
        SCOPED_TRACE(shown.Name);
        // Drops the lines of the previous row, so the check at the end blames the right screen.
        Console.clear();
        (void)Show(shown);
        const auto result = CheckScreen();
        EXPECT_TRUE(result.Report.Passed()) << result.Describe();
        for (const auto& text : shown.Shown)
            EXPECT_TRUE(Shows(result.Dump, text)) << "'" << text << "' does not show:\n" << result.Dump.ToJsonLines();
        for (const auto& text : shown.NotShown)
            EXPECT_FALSE(Shows(result.Dump, text)) << "'" << text << "' shows";
        for (const auto& line : Console)
            EXPECT_NE(line.rfind("E ", 0), 0u) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, LoginScreenLegibility, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::Boot::Login
