/*
 * Tests the login screens by driving their controllers and reading back what they did: object
 * states, stored preferences, opened pages and the calls recorded by the fakes. The age gate test
 * loads the real "Login" scene and lets its flow run, while the others build a small object tree
 * by hand and wire the controllers themselves. In both styles the inputs have to be in place
 * before the object is activated, refreshed or clicked, as that is when the controllers act on
 * them. Provider buttons and user names are tested through tables of cases, and the terms links
 * through taps computed from the laid-out text.
 */
#include "boot/BuiltInScenes.h"
#include "boot/login/LoginAgeGateState.h"
#include "boot/login/LoginChoiceGuiController.h"
#include "boot/login/LoginGuiController.h"
#include "boot/login/LoginScenes.h"
#include "boot/login/LoginState.h"
#include "boot/login/SuperAwesomeAuthState.h"
#include "boot/login/SuperAwesomeLoginGui.h"
#include "boot/login/SuperAwesomeLoginState.h"
#include "boot/login/TermsOfServiceGuiController.h"
#include "boot/login/tests/LoginFakes.h"
#include "core/PlayerPrefsHelper.h"
#include "engine/Matrix4x4.h"
#include "engine/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Boot::Login
{
namespace
{
using Scenes = LoginScenes;
using Strings = std::vector<std::string>;

class LoginScreens : public Testing::RuntimeFixture
{
protected:
    // Creates an object in the fixture's runtime and hangs it under the parent, if there is one.
    // Without a parent the object is left where the runtime creates it.
    Engine::GameObject& Make(const std::string& name, Engine::GameObject* parent = nullptr)
    {
        auto& object = Runtime().CreateObject(name);
        if (parent != nullptr)
            (void)object.GetTransform().SetParent(&parent->GetTransform());
        return object;
    }
    // The object must exist and carry a Dropdown, as the result is used without a check. Callers
    // use it once the scene is loaded.
    Engine::Dropdown& DropdownNamed(const char* name)
    {
        return *Runtime().Find(name)->GetComponent<Engine::Dropdown>();
    }
    Engine::Button& ButtonNamed(const char* name) { return *Runtime().Find(name)->GetComponent<Engine::Button>(); }
};

// Runs the flow up to the age gate, compares the three lists with a fixed date, then picks a birth
// date and reads what submitting it stores.
TEST_F(LoginScreens, TheAgeGateListsHold31Days12MonthsAnd150YearsNewestFirst)
{
    BuiltInScenes::Register(Runtime());
    LoginScenes::Register(Runtime());
    (void)Runtime().LoadScene("Login");
    // The age gate's factory and the date are set while "LoginRoot" is still inactive. Activating
    // the root starts the flow, which by then must find the fake and the fixed date.
    Runtime()
        .Find(Scenes::kLoginState)
        ->GetComponent<LoginState>()
        ->SetAgeGateFactory([] { return std::make_unique<Testing::FakeAgeGate>(13, true); });
    auto* ageGate = Runtime().Find(Scenes::kLoginState)->GetComponent<LoginAgeGateState>();
    // The newest year comes from this date, so the expected "2026" and "1877" do not change with
    // the day of the run.
    ageGate->SetToday([] { return std::chrono::year{2026} / 12 / 27; });
    Runtime().Find("LoginRoot")->SetActive(true);
    // Gives the flow enough frames to reach the age gate. The assertion below stops the test if it
    // did not, since the lists would then not be ready to read.
    Frames(12);
    ASSERT_TRUE(Runtime().Find(Scenes::kAgeGateScreen)->ActiveInHierarchy());

    const auto texts = [](const Engine::Dropdown& dropdown)
    {
        Strings options;
        for (const auto& option : dropdown.Options())
            options.push_back(option.Text);
        return options;
    };
    const auto days = texts(DropdownNamed(Scenes::kDayDropdown));
    // An ASSERT, because front() and back() on an empty list would be undefined.
    ASSERT_EQ(days.size(), 31u);
    EXPECT_EQ(days.front(), "1");
    EXPECT_EQ(days.back(), "31");
    const auto months = texts(DropdownNamed(Scenes::kMonthDropdown));
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(months.front(), "January");
    const auto years = texts(DropdownNamed(Scenes::kYearDropdown));
    ASSERT_EQ(years.size(), 150u);
    EXPECT_EQ(years.front(), "2026");
    // 150 years with the newest included: 2026 - 149 = 1877.
    EXPECT_EQ(years.back(), "1877");
    // Index mapping: day and month are index + 1, the year counts back from the newest.
    EXPECT_EQ(LoginAgeGateState::IndexToDay(30), 31);
    EXPECT_EQ(LoginAgeGateState::IndexToMonth(11), 12);
    EXPECT_EQ(ageGate->IndexToYear(149), 1877);

    // Only a change of the year list enables submit.
    auto& submit = ButtonNamed(Scenes::kAgeGateSubmitButton);
    EXPECT_FALSE(submit.Interactable());
    // Index 13 is the 14th and index 1 is February. Submit must stay off after both.
    DropdownNamed(Scenes::kDayDropdown).SetValue(13);
    DropdownNamed(Scenes::kMonthDropdown).SetValue(1);
    EXPECT_FALSE(submit.Interactable());
    // Index 20 is 2026 - 20 = 2006. This change alone turns submit on.
    DropdownNamed(Scenes::kYearDropdown).SetValue(20);
    EXPECT_TRUE(submit.Interactable());
    submit.Press();
    // The date is stored as year, month and day without separators, with the month padded to two
    // digits: 2006, 02, 14.
    EXPECT_EQ(Runtime().Prefs().GetString(Core::PlayerPrefsHelper::AGE_GATE_BIRTHDATE_KEY), "20060214");
}

// One setting of the three switches that decide which provider buttons are active, with the object
// names that must remain visible.
struct ButtonsCase
{
    const char* Name;
    bool AgeGatePassed;
    bool CreatingAccount;
    bool AppleEnabled;
    Strings Shown; // the active children of the buttons' parent, top first
};

class LoginProviderButtons : public LoginScreens, public testing::WithParamInterface<ButtonsCase>
{
};

// Builds five provider buttons in a mixed order, refreshes once, and checks three results: which
// are active, how all of them are sorted, and what their labels say.
TEST_P(LoginProviderButtons, ShowTheActiveProvidersInTheFixedOrder)
{
    const auto& c = GetParam();
    auto& flow = Make("flow");
    auto& login = flow.AddComponent<LoginState>();
    login.AgeGatePassed = c.AgeGatePassed;
    auto& parent = Make("buttons");
    // It is made before the buttons, yet expected last, so the test sees that the refresh moves
    // the buttons ahead of it.
    Make("Other", &parent); // an object that is no provider's stays below the buttons
    auto& gui = parent.AddComponent<LoginChoiceGuiController>();
    gui.Wire(&login, nullptr);
    gui.isCreatingAccount = c.CreatingAccount;
    gui.appleSignInEnabled = c.AppleEnabled;
    // Authored in another order, one label absent.
    const std::pair<const char*, AuthTokenProvider> authored[] = {{"Guest", AuthTokenProvider::Guest},
                                                                  {"Google", AuthTokenProvider::Google},
                                                                  {"Kids", AuthTokenProvider::SuperAwesome},
                                                                  {"Apple", AuthTokenProvider::Apple},
                                                                  {"Facebook", AuthTokenProvider::Facebook}};
    for (const auto& [name, provider] : authored)
    {
        auto& root = Make(name, &parent);
        // Google gets no label, which shows that the refresh copes with a null one. The label
        // check further down skips it for the same reason.
        auto* label = provider == AuthTokenProvider::Google
                          ? nullptr
                          : &Make(std::string(name) + "Label", &root).AddComponent<Engine::Text>();
        // The text given here differs from the object's name, so a label reading "Sign in: Apple"
        // can only have come from this entry.
        gui.authProviderButtons.push_back({std::string("Sign in: ") + name, label, &root, provider});
    }
    gui.RefreshActiveAuthButtons();

    Strings shown;
    // Children are read in sibling order, so this comparison covers the order as well as the
    // choice of buttons.
    for (const auto* child : parent.GetTransform().Children())
        if (child->Owner().ActiveSelf())
            shown.push_back(child->Owner().Name());
    EXPECT_EQ(shown, c.Shown);
    // The order holds for hidden buttons too, before any other object.
    Strings order;
    for (const auto* child : parent.GetTransform().Children())
        order.push_back(child->Owner().Name());
    EXPECT_EQ(order, (Strings{"Apple", "Facebook", "Google", "Kids", "Guest", "Other"}));
    for (const auto& button : gui.authProviderButtons)
        if (button.Label != nullptr && button.ButtonRoot->ActiveSelf())
        {
            // The refresh copies the entry's text into the label. Hidden buttons are left out, so
            // the test makes no demand on their labels.
            EXPECT_EQ(button.Label->GetText(), button.LoginProvider);
        }
}

// Apple appears for a returning player with the switch on; the "NewPlayer" row has the switch on
// too and still expects no Apple. Facebook and Kids are in no row's list, though they are
// authored. With the age gate not passed, just the unrelated object is left.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoginProviderButtons,
    testing::Values(ButtonsCase{"ExistingPlayerWithApple", true, false, true, {"Apple", "Google", "Guest", "Other"}},
                    ButtonsCase{"ExistingPlayerWithoutApple", true, false, false, {"Google", "Guest", "Other"}},
                    ButtonsCase{"NewPlayer", true, true, true, {"Google", "Guest", "Other"}},
                    ButtonsCase{"AgeGateNotPassed", false, false, true, {"Other"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// One typed code point and whether the user name field must take it.
struct UsernameCase
{
    const char* Name;
    char32_t Typed;
    bool Accepted;
};

class LoginUsername : public LoginScreens, public testing::WithParamInterface<UsernameCase>
{
};

// Checks the rule twice, once by calling it directly and once by typing into a wired field, so a
// correct rule that is not connected to the field fails as well. It then follows the submit
// button, which needs both fields filled.
TEST_P(LoginUsername, TakesOnlyTheAllowedCodePoints)
{
    const auto& c = GetParam();
    EXPECT_EQ(LoginGuiController::ValidateUsername(c.Typed), c.Accepted);

    auto& form = Make("form");
    // Kept inactive while the controls are made and wired, so the controller finds them in place
    // when the form is activated.
    form.SetActive(false);
    auto& gui = form.AddComponent<LoginGuiController>();
    LoginGuiController::Controls controls;
    controls.usernameInput = &Make("user", &form).AddComponent<Engine::InputField>();
    controls.passwordInput = &Make("password", &form).AddComponent<Engine::InputField>();
    controls.submitButton = &Make("submit", &form).AddComponent<Engine::Button>();
    gui.Wire(controls);
    form.SetActive(true);
    EXPECT_FALSE(controls.submitButton->Interactable());
    // An accepted letter goes in first. The user name is then not empty even when the tested code
    // point is refused, and the submit checks below depend on the password alone.
    controls.usernameInput->Type(U'a');
    controls.usernameInput->Type(c.Typed);
    // The size is compared with 1, not with 2, because a letter outside ASCII can take more than
    // one byte: "a7" has size 2, "a" with an umlaut has 3 in UTF-8.
    EXPECT_EQ(controls.usernameInput->GetText().size() > 1, c.Accepted);
    EXPECT_FALSE(controls.submitButton->Interactable()) << "the password is still empty";
    controls.passwordInput->Type(U'x');
    EXPECT_TRUE(controls.submitButton->Interactable());
}

// The last accepted letter is U+00FF and the next code point, U+0100, is refused, which pins the
// upper edge of the range. The Arabic-Indic seven shows that being a digit is not enough.
INSTANTIATE_TEST_SUITE_P(Cases, LoginUsername,
                         testing::Values(UsernameCase{"AUmlaut", U'\u00E4', true}, UsernameCase{"Seven", U'7', true},
                                         UsernameCase{"Underscore", U'_', true}, UsernameCase{"Plus", U'+', true},
                                         UsernameCase{"YWithDiaeresis", U'\u00FF', true},
                                         UsernameCase{"Space", U' ', false}, UsernameCase{"At", U'@', false},
                                         UsernameCase{"FullStop", U'.', false},
                                         UsernameCase{"ArabicIndicSeven", U'\u0667', false},
                                         UsernameCase{"LatinExtendedA", U'\u0100', false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Wires the form, its state and the auth state together by hand, then follows one submit and two
// page links through them to the fakes and the URL opener.
TEST_F(LoginScreens, TheKidSafeFormShownTwiceSubmitsOnceAndOpensItsPages)
{
    auto& flow = Make("flow");
    auto& root = flow.AddComponent<LoginState>();
    auto& formState = flow.AddComponent<SuperAwesomeLoginState>();
    auto& authState = flow.AddComponent<SuperAwesomeAuthState>();
    auto& screen = Make("form");
    auto& gui = screen.AddComponent<SuperAwesomeLoginGui>();
    auto& form = screen.AddComponent<LoginGuiController>();
    LoginGuiController::Controls controls;
    controls.usernameInput = &Make("user", &screen).AddComponent<Engine::InputField>();
    controls.passwordInput = &Make("password", &screen).AddComponent<Engine::InputField>();
    controls.registerObject = &Make("register", &screen);
    controls.forgottenObject = &Make("forgotten", &screen);
    form.Wire(controls);
    gui.Wire(&formState, &form);
    // The form and its state know each other: the form was given the state above, and here the
    // state is given the form. Both links are needed before Init and the clicks.
    formState.Wire({&gui, &authState, &root, nullptr});
    formState.registrationUrl = "https://kids.example/register";
    formState.forgotPasswordUrl = "https://kids.example/forgot";
    formState.superAwesomeClientId = "client";
    // Stored up front, because the registration link takes its birth date from the preferences.
    Runtime().Prefs().SetString(Core::PlayerPrefsHelper::AGE_GATE_BIRTHDATE_KEY, "20060214");

    // Shown twice on purpose. The second path must win, and handlers must not pile up: the single
    // click below has to lead to one auth call and one telemetry record, not two.
    gui.Init(LoginPath::ExistingPlayer);
    gui.Init(LoginPath::NewPlayer);
    EXPECT_TRUE(controls.registerObject->ActiveSelf());
    EXPECT_FALSE(controls.forgottenObject->ActiveSelf());
    controls.usernameInput->SetText("kid");
    controls.passwordInput->SetText("secret");
    form.ClickSubmit();
    EXPECT_EQ(m_auth.Calls, Strings{"DoLoginSuperAwesome kid"});
    EXPECT_EQ(m_telemetry.Records, Strings{"LoginCreateAccountOrTrySignIn"});

    form.ClickRegister();
    form.ClickForgotPassword();
    const auto& opened = Runtime().Extension<Engine::UrlOpener>().Opened();
    // Stops here unless both pages were opened, as the list is indexed next.
    ASSERT_EQ(opened.size(), 2u);
    // For the registration page just the start and two parameters are checked, so the order of its
    // parameters is free. The forgotten password link is compared whole.
    EXPECT_EQ(opened[0].rfind("https://kids.example/register?", 0), 0u) << opened[0];
    EXPECT_NE(opened[0].find("dob="), std::string::npos) << "the stored birth date goes with the registration";
    EXPECT_NE(opened[0].find("permissionsToRequest=location"), std::string::npos);
    EXPECT_EQ(opened[1], "https://kids.example/forgot?clientId=client");
}

// A terms text with three links on a canvas, of which two have a page. Taps go straight to the
// controller's click handler, so no raycast is involved.
class LoginTermsLinks : public LoginScreens
{
protected:
    void SetUp() override
    {
        auto& canvas = Make("canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        auto& object = Make("terms", &canvas);
        auto& rect = object.AddComponent<Engine::RectTransform>();
        (void)rect.SetSizeDelta({400, 100});
        m_text = &object.AddComponent<Engine::Text>();
        (void)m_text->SetFontSize(20);
        m_text->SetRichText(true);
        // The ids are what the controller tells links apart by. "other" is a real link with an id
        // that no page belongs to.
        m_text->SetText("Read <link=\"termsServicelink1\">terms</link> and <link=\"privPolicyLink1\">privacy</link> "
                        "and <link=\"other\">more</link>");
        m_gui = &object.AddComponent<TermsOfServiceGuiController>();
        // The privacy page comes first and the terms page second, the reverse of the links in the
        // text.
        m_gui->Wire(nullptr, m_text, {"https://maker.example/privacy", "https://maker.example/terms"});
        // One frame passes before the tests read the links and glyphs of the text.
        Frames(1);
    }
    // Taps the middle of the first glyph of a link (none: a point outside the text's glyphs).
    void Tap(std::optional<std::string> linkId)
    {
        // Far outside the 400 by 100 text. It remains the tap point when no id is given or no link
        // has it.
        Engine::Vector2 local{1000, 1000};
        for (const auto& link : m_text->Links())
            if (linkId && link.Id == *linkId)
            {
                const auto& glyph = m_text->Glyphs()[link.FirstGlyph];
                // The middle of the glyph's box: from 10 to 18 across gives 14.
                local = {(glyph.Min.x + glyph.Max.x) / 2, (glyph.Min.y + glyph.Max.y) / 2};
            }
        // Glyph boxes are in the text's own space while the event carries a world position, so the
        // point goes through the object's matrix first.
        const auto world = m_text->Owner().GetTransform().LocalToWorldMatrix().MultiplyPoint({local.x, local.y, 0});
        Engine::PointerEventData data;
        data.Position = {world.x, world.y};
        m_gui->OnPointerClick(data);
    }
    // Returns the opener's own list, not a copy, so a later call also sees pages opened since.
    [[nodiscard]] const Strings& Opened() { return Runtime().Extension<Engine::UrlOpener>().Opened(); }

    Engine::Text* m_text = nullptr;
    TermsOfServiceGuiController* m_gui = nullptr;
};

// Taps the two known links in turn, then an unknown link and an empty spot. The count staying at 2
// shows that the last two opened nothing.
TEST_F(LoginTermsLinks, OpenTheirPagesByIdAndATapElsewhereOpensNothing)
{
    ASSERT_EQ(m_text->Links().size(), 3u);
    Tap("termsServicelink1");
    Tap("privPolicyLink1");
    EXPECT_EQ(Opened(), (Strings{"https://maker.example/terms", "https://maker.example/privacy"}));
    Tap("other");
    Tap(std::nullopt);
    EXPECT_EQ(Opened().size(), 2u);
}

} // namespace
} // namespace Ruvadi::Boot::Login
