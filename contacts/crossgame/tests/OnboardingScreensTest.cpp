// The three introductions as a host runs them: made from their layout documents (the app's content), initialised
// with the plug-in stand-in's RPC manager, answering whether they have something to show, opened, played through and
// closed, against the fake backend's social service (its player has completed the cross-game friend list).

#include "contacts/crossgame/CrossGameScreenKit.h"
#include "contacts/crossgame/CrossGameServiceRegistry.h"
#include "contacts/crossgame/CrossGameSocialConstants.h"
#include "contacts/crossgame/LocalizedText.h"
#include "contacts/crossgame/MultipleDisplayGuiController.h"
#include "contacts/crossgame/OnboardingGuiControllers.h"
#include "contacts/crossgame/OnboardingHelperServices.h"
#include "contacts/crossgame/OnboardingScreenTemplates.h"
#include "contacts/crossgame/SelectedTabIndicator.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputState.h"
#include "engine/ui/RectTransform.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeProxyServer.h"
#include "plugin/fakegame/FakeSocialServer.h"
#include "protocol/social/SocialActions.msg.h"
#include "social/api/ISocialService.h"
#include "social/client/OnboardingService.h"
#include "social/client/tests/SocialProxyFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Corvane::Platform::CrossGameSocial
{
namespace
{

namespace Protos = Platform::Internal::Protos;
using Internal::MakeFrom;
using Internal::OnboardingScreenTemplates;
using Internal::TransitionState;
using Internal::TutorialType;
using Action = Protos::SocialActions::SocialAction;
using ConsentStatus = Protos::SocialSettings::Types::ConsentStatus;

// What the host saw.
struct HostRecord
{
    std::vector<std::string> Events; // "open", "close", "open complete", "close complete", "error: TEXT",
                                     // "confirm", "decline"
    [[nodiscard]] int Count(const std::string& event) const
    {
        return static_cast<int>(std::count(Events.begin(), Events.end(), event));
    }
    // Returns the error texts without their prefix of seven characters: "error: down" gives
    // "down". Other events are skipped and the order is kept.
    [[nodiscard]] std::vector<std::string> Errors() const
    {
        std::vector<std::string> errors;
        for (const auto& event : Events)
            if (event.rfind("error: ", 0) == 0)
                errors.push_back(event.substr(7));
        return errors;
    }
};

// Gives each test a runtime with a phone-sized canvas, a fake social backend with a loaded player,
// and a separate service registry for reading back what was stored. Screens are made under the
// canvas and report into Host. Promises are completed through Finish, while transitions and stores
// started by a screen advance with Frame, so a test has to run frames before it checks their
// results.
class OnboardingScreens : public SocialClientApis::Testing::SocialProxyFixture
{
protected:
    void SetUp() override
    {
        // Both paths are set before the base set-up runs, so that they are in place for whatever
        // it builds from App.
        App.ContentPath = RUVADI_CONTENT_SOURCE;
        App.StreamingAssetsPath = RUVADI_STREAMING_ASSETS_SOURCE;
        SocialProxyFixture::SetUp();
        auto fixture = Ruvadi::Plugin::FakeGame::FakeSocialServer::LoadFixture(
            Ruvadi::Plugin::FakeGame::FakeGameData::DefaultFolder());
        // The fixture is dereferenced on the next line, so a failed load has to stop the set-up
        // here.
        ASSERT_TRUE(fixture) << fixture.Error().Message;
        m_server = std::make_unique<Ruvadi::Plugin::FakeGame::FakeSocialServer>(Fake, *fixture);
        // The fake has to answer before a test makes its first social call, and SetCompleted can
        // be one already.
        m_server->Install();
        auto& canvas = m_runtime->CreateObject("Canvas");
        auto& rect = canvas.AddComponent<Ruvadi::Engine::RectTransform>();
        (void)rect.SetSizeDelta({1080, 2340});
        canvas.AddComponent<Ruvadi::Engine::Canvas>();
        m_canvas = &canvas.GetTransform();
        // Built on the same RPC manager as the screens but separate from their registries, so it
        // still works after a screen has been destroyed. The other host services are left null.
        m_reader = std::make_unique<CrossGameServiceRegistry>(CrossGameHostServices{
            .RpcManager = m_rpc, .DeviceManager = nullptr, .AuthService = nullptr, .TokenProviderService = nullptr});
    }
    void TearDown() override
    {
        // The reader goes first because it was built on the base fixture's RPC manager. The fake
        // server goes last, after the base has torn down what may still be talking to it.
        m_reader.reset();
        SocialProxyFixture::TearDown();
        m_server.reset();
    }

    // Each call gives a fresh set of callbacks that all append to the same Host record, so two
    // screens made in one test share one event list.
    OnboardingScreenCallbacks Callbacks()
    {
        return {.OnOpen = [this] { Host.Events.emplace_back("open"); },
                .OnClose = [this] { Host.Events.emplace_back("close"); },
                .OnOpenComplete = [this] { Host.Events.emplace_back("open complete"); },
                .OnCloseComplete = [this] { Host.Events.emplace_back("close complete"); },
                .OnError =
                    [this](const Promises::ExceptionPtr& error)
                {
                    Host.Events.push_back("error: " + std::string(error != nullptr ? error->what() : "none"));
                }};
    }

    // Gives null when the screen cannot be made, which is why the tests assert on the result
    // before using it.
    template <typename T> T* Make(const std::shared_ptr<Ruvadi::Engine::ObjectTemplate>& screenTemplate)
    {
        return MakeFrom<T>(*m_runtime, screenTemplate.get(), m_canvas);
    }

    InitialOnboardingGuiController* MakeInitial()
    {
        return Make<InitialOnboardingGuiController>(OnboardingScreenTemplates::InitialOnboarding());
    }
    OnlineOnboardingGuiController* MakeOnline()
    {
        return Make<OnlineOnboardingGuiController>(OnboardingScreenTemplates::OnlineOnboarding());
    }
    StandaloneOnlineToggleGuiController* MakeStandalone()
    {
        return Make<StandaloneOnlineToggleGuiController>(OnboardingScreenTemplates::StandaloneOnlineToggle());
    }

    // The initial introduction's answer (for a minor or not), with custom pictures when given.
    std::optional<bool> InitializeInitial(InitialOnboardingGuiController& screen, bool isMinor,
                                          std::vector<CustomOnboardingFeatureInfo> custom = {})
    {
        // Three outcomes: true for something to show, false for nothing to show, and an empty
        // optional when the reads failed. Comparing with true or false therefore also rules out a
        // failure.
        return Finish(screen.Initialize(m_rpc, nullptr, std::move(custom), isMinor, Callbacks()))->Value;
    }
    std::optional<bool> InitializeOnline(OnlineOnboardingGuiController& screen)
    {
        // Passes no pictures and empty descriptions, so the pages keep their own. The two answer
        // callbacks record "confirm" and "decline" beside the screen's own events.
        return Finish(screen.Initialize(m_rpc, nullptr, nullptr, nullptr, "", "", Callbacks(),
                                        {.OnToggleConfirm = [this] { Host.Events.emplace_back("confirm"); },
                                         .OnToggleDecline =
                                             [this]
                                         {
                                             Host.Events.emplace_back("decline");
                                         }}))
            ->Value;
    }
    // Unlike the other two, this screen's Initialize gives no answer to wait for, so it can be
    // opened straight away.
    void InitializeStandalone(StandaloneOnlineToggleGuiController& screen)
    {
        screen.Initialize(
            m_rpc, nullptr, nullptr, "", [this] { Host.Events.emplace_back("confirm"); },
            [this] { Host.Events.emplace_back("decline"); }, Callbacks());
    }

    // Frames until the screen is open (or closed), twenty at most.
    void UntilState(const Internal::GuiController& screen, TransitionState state)
    {
        // Running out of frames is not reported here. A test that depends on the state has to
        // check it, or check something that follows from it.
        for (int frame = 0; frame < 20 && screen.CurrentState() != state; ++frame)
            Frame();
    }
    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
            Frame();
    }

    // An online onboarding that had something to show, opened and moved on to its consent question.
    OnlineOnboardingGuiController* OnlineAtTheConsent()
    {
        auto* screen = MakeOnline();
        // Comparing with true also sends a failed read, an empty optional, down the null path, so
        // the caller's single null check covers every way of not getting there.
        if (screen == nullptr || InitializeOnline(*screen) != true)
            return nullptr;
        screen->Open();
        UntilState(*screen, TransitionState::OpenComplete);
        // The consent question is on the second page, and the ten frames give the page change time
        // to finish.
        screen->OnboardingScreens()->Next();
        Frames(10);
        return screen;
    }

    // Asks the backend afresh through the reader's service, so the result is what was really
    // stored and not what a screen remembers. A failed read is reported as a test failure and
    // gives an empty list.
    std::vector<TutorialType> Completed()
    {
        SocialClientApis::OnboardingService reader(*m_reader->Locator().TryGet<SocialClientApis::ISocialService>());
        auto read = Finish(reader.GetCompletedTutorials());
        EXPECT_TRUE(read->Value) << read->Failure;
        return read->Value.value_or(std::vector<TutorialType>{});
    }
    // Stores exactly the given list in place of the fixture's, so an empty one makes the player
    // new to every introduction. Call it before initialising a screen, because the screen's answer
    // is worked out from what is stored at that time.
    void SetCompleted(std::vector<TutorialType> completed)
    {
        Protos::PlayerSettingsProto settings;
        settings.CompletedTutorials = std::move(completed);
        ASSERT_TRUE(
            Finish(m_reader->Locator().TryGet<SocialClientApis::ISocialService>()->SetPlayerSettings(settings))->Value);
    }
    // Reads the consent back from the backend. UNKNOWN is also what a failed read gives, together
    // with a reported test failure.
    ConsentStatus OnlineStatusConsent()
    {
        auto read = Finish(m_reader->Locator().TryGet<SocialClientApis::ISocialService>()->GetAccountSettings());
        EXPECT_TRUE(read->Value) << read->Failure;
        return read->Value ? read->Value->Settings.Get().OnlineStatusConsent : ConsentStatus::UNKNOWN;
    }
    // The next replies of the social action carry only this result.
    void ScriptResult(Action action, std::int32_t result)
    {
        // A scripted result stays armed until the action is next called, so script it after any
        // earlier step that uses the same action.
        m_server->ScriptResults(static_cast<std::uint32_t>(action), {result});
    }
    // The next social envelope fails at the transport.
    void FailNextEnvelope()
    {
        // Affects whichever social call comes next, so nothing else may be sent between this and
        // the call under test.
        m_server->ProxyServer().Script({Ruvadi::Plugin::FakeGame::ProxyFault{
            .What = Ruvadi::Plugin::FakeGame::ProxyFault::Kind::Status,
            .Status = static_cast<std::int32_t>(SocialClientApis::Testing::EnvelopeStatus::BAD_REQUEST),
            .ErrorMessage = "down"}});
    }
    void PressBack()
    {
        // The key is scripted for the coming frame, counted from the current one. Two frames are
        // then run so that the press has been played and handled on return.
        m_runtime->Extension<Ruvadi::Engine::InputState>().Play(
            Ruvadi::Engine::InputScript().KeyPress(m_runtime->FrameCount() + 1, Ruvadi::Engine::InputState::kBackKey));
        Frames(2);
    }

    // Compares keys rather than translated texts, so these checks do not depend on the wording. A
    // missing label gives an empty key, which fails any comparison with a real one.
    static std::string KeyOf(const Internal::LocalizedText* label) { return label != nullptr ? label->Key() : ""; }

    HostRecord Host;
    std::unique_ptr<Ruvadi::Plugin::FakeGame::FakeSocialServer> m_server;
    // The parent of every screen made here. The object belongs to the runtime, so the fixture does
    // not free it.
    Ruvadi::Engine::Transform* m_canvas = nullptr;
    std::unique_ptr<CrossGameServiceRegistry> m_reader; // reads back what the screens stored
};

// Keeps the display order and any repeats, because two rows can share one type, as the friend list
// and the nicknames do.
std::vector<OnboardingType> TypesShown(const InitialOnboardingGuiController& screen)
{
    std::vector<OnboardingType> types;
    for (const auto& info : screen.DisplayedFeatureWidgetInfo())
        types.push_back(info.OnboardingType);
    return types;
}

TEST_F(OnboardingScreens, AnUpdateShowsTheNewRowsUnderItsTitleWithTheRolloutNote)
{
    auto* screen = MakeInitial();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->IsContentShown());
    ASSERT_EQ(InitializeInitial(*screen, false), true);
    EXPECT_FALSE(screen->IsContentShown()); // hidden until opened
    // The fixture's player has completed the friend list, so its two rows are left out and the
    // other two remain.
    EXPECT_EQ(TypesShown(*screen),
              (std::vector<OnboardingType>{OnboardingType::PROFILE, OnboardingType::ADDRESS_BOOK_IMPORT}));
    ASSERT_EQ(screen->FeatureWidgets().size(), 2u);
    EXPECT_EQ(KeyOf(screen->FeatureWidgets()[0]->FeatureTitle()), "onboarding_profile_title");
    EXPECT_NE(screen->FeatureWidgets()[0]->FeatureImageInstance(), nullptr);
    EXPECT_EQ(KeyOf(screen->GetFields().TopTitleText), InitialOnboardingGuiController::UPDATES_ONBOARDING_TITLE);
    EXPECT_TRUE(screen->GetFields().RolloutTextParent->ActiveSelf());

    screen->Open();
    UntilState(*screen, TransitionState::OpenComplete);
    EXPECT_TRUE(screen->IsContentShown());
    // Starts the store and returns before it is done. The screen closes only after the store has
    // succeeded, hence the blocker in between.
    screen->CompleteOnboarding();
    EXPECT_EQ(screen->Parts().BlockerCount(), 1); // while the store runs
    UntilState(*screen, TransitionState::CloseComplete);
    EXPECT_EQ(screen->CurrentState(), TransitionState::CloseComplete);
    EXPECT_FALSE(screen->IsContentShown());
    EXPECT_EQ(screen->Parts().BlockerCount(), 0);
    EXPECT_EQ(Host.Events, (std::vector<std::string>{"open", "open complete", "close", "close complete"}));
    // The rows shown are appended to what was already completed; the earlier entry must not be
    // lost.
    EXPECT_EQ(Completed(), (std::vector<TutorialType>{TutorialType::CROSS_GAME_FRIEND_LIST, TutorialType::PROFILE,
                                                      TutorialType::ADDRESS_BOOK_IMPORT}));
}

TEST_F(OnboardingScreens, AFirstIntroductionHasItsOwnTitleAndNoRolloutNote)
{
    // With nothing completed, this is a first introduction and not an update, which changes the
    // title and drops the rollout note.
    SetCompleted({});
    auto* screen = MakeInitial();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(InitializeInitial(*screen, false), true);
    // The friend list type appears twice: the second of the two is the nicknames' row, told apart
    // by its title key at the end.
    EXPECT_EQ(TypesShown(*screen), (std::vector<OnboardingType>{
                                       OnboardingType::PROFILE, OnboardingType::CROSS_GAME_FRIEND_LIST,
                                       OnboardingType::CROSS_GAME_FRIEND_LIST, OnboardingType::ADDRESS_BOOK_IMPORT}));
    EXPECT_EQ(KeyOf(screen->GetFields().TopTitleText), InitialOnboardingGuiController::INITIAL_ONBOARDING_TITLE);
    EXPECT_FALSE(screen->GetFields().RolloutTextParent->ActiveSelf());
    // Each row shows its own picture; the nicknames' row names none and shows the rows' default.
    const auto widgets = screen->FeatureWidgets();
    ASSERT_EQ(widgets.size(), 4u);
    // In row order. The third name is the default picture, for the row that names none of its own.
    const char* const pictures[] = {"OnboardingPictureProfile", "OnboardingPictureFriends", "OnboardingFeaturePicture",
                                    "OnboardingPictureContacts"};
    for (std::size_t i = 0; i < widgets.size(); ++i)
    {
        ASSERT_NE(widgets[i]->FeatureImageInstance(), nullptr) << i;
        EXPECT_EQ(widgets[i]->FeatureImageInstance()->Name(), pictures[i]) << i;
        EXPECT_FALSE(widgets[i]->HasCustomImage()) << i;
    }
    EXPECT_EQ(KeyOf(widgets[2]->FeatureTitle()), "onboarding_nickname_title");
}

TEST_F(OnboardingScreens, ASwitchedOffFeatureHidesOnlyItsOwnRow)
{
    SetCompleted({});
    // Switches off one feature of the two that share a type, to show that rows are filtered by
    // feature and not by type: four rows become three.
    m_server->ScriptDisabledFeatures({Ruvadi::Plugin::FakeGame::FakeSocialServer::FeatureType::NICKNAME});
    auto* screen = MakeInitial();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(InitializeInitial(*screen, false), true);
    EXPECT_EQ(TypesShown(*screen),
              (std::vector<OnboardingType>{OnboardingType::PROFILE, OnboardingType::CROSS_GAME_FRIEND_LIST,
                                           OnboardingType::ADDRESS_BOOK_IMPORT}));
    ASSERT_EQ(screen->FeatureWidgets().size(), 3u);
    // The types alone cannot tell which of the two friend list rows was left, but the title can.
    EXPECT_EQ(KeyOf(screen->FeatureWidgets()[1]->FeatureTitle()), "onboarding_friend_list_title");
    EXPECT_EQ(KeyOf(screen->GetFields().TopTitleText), InitialOnboardingGuiController::INITIAL_ONBOARDING_TITLE);
}

TEST_F(OnboardingScreens, AMinorDoesNotSeeWhatIsNotForMinorsAndNothingNewMeansNothingToOpen)
{
    auto* screen = MakeInitial();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(InitializeInitial(*screen, true), true);
    // The same player as an adult gets the address book row too; for a minor only the profile is
    // left.
    EXPECT_EQ(TypesShown(*screen), std::vector<OnboardingType>{OnboardingType::PROFILE});

    // With the profile completed too, the only new row is not for minors: nothing to show, and nothing opened.
    SetCompleted({TutorialType::CROSS_GAME_FRIEND_LIST, TutorialType::PROFILE});
    auto* again = MakeInitial();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(InitializeInitial(*again, true), false);
    // An answer of false leaves one log line as its trace: no rows are made, no transition starts
    // and the host hears nothing.
    EXPECT_EQ(ChannelLogged("CrossGameSocial", "All onboarding items in info completed or unsupported."), 1);
    EXPECT_TRUE(again->FeatureWidgets().empty());
    EXPECT_EQ(again->CurrentState(), TransitionState::None);
    EXPECT_TRUE(Host.Events.empty());
}

TEST_F(OnboardingScreens, TheHostsPictureReplacesTheDefaultOfItsIntroductionOnly)
{
    // Any picture other than the rows' own will do here; the toggle's is borrowed for the purpose.
    const auto hostPicture = OnboardingScreenTemplates::Picture(OnboardingScreenTemplates::kOnlineTogglePictureLayout);
    auto* screen = MakeInitial();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(
        InitializeInitial(*screen, false,
                          {{.OnboardingType = OnboardingType::ADDRESS_BOOK_IMPORT, .FeatureImageTemplate = hostPicture},
                           {.OnboardingType = OnboardingType::ADDRESS_BOOK_IMPORT, .FeatureImageTemplate = nullptr}}),
        true);
    const auto widgets = screen->FeatureWidgets();
    ASSERT_EQ(widgets.size(), 2u);
    // The profile row has no entry in the host's list and keeps its own picture.
    EXPECT_FALSE(widgets[0]->HasCustomImage());
    EXPECT_TRUE(widgets[1]->HasCustomImage()); // the first match
    // The picture is made once.
    auto* made = widgets[1]->FeatureImageInstance();
    // A second call with no picture must neither replace nor clear the one already made.
    widgets[1]->InitializeFeatureImage(nullptr);
    EXPECT_EQ(widgets[1]->FeatureImageInstance(), made);
}

TEST_F(OnboardingScreens, AStoreThatFailsKeepsTheScreenOpenAndTellsTheHost)
{
    auto* screen = MakeInitial();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(InitializeInitial(*screen, false), true);
    screen->Open();
    UntilState(*screen, TransitionState::OpenComplete);
    // Scripted after Initialize, which would otherwise have met this result with its own read. Now
    // the store's read gets it.
    ScriptResult(Action::GET_PLAYER_SETTINGS, 2);
    screen->CompleteOnboarding();
    Frames(5);
    EXPECT_EQ(screen->CurrentState(), TransitionState::OpenComplete);
    // Result code 2 reaches the host by its name, inside the message of the step that failed.
    EXPECT_EQ(Host.Errors(), std::vector<std::string>{"Failed to get player settings with result: ERROR_UNKNOWN"});
    // The blocker must come down on failure too, or the screen that stayed open could not be used
    // again.
    EXPECT_EQ(screen->Parts().BlockerCount(), 0);
    // The store failed at its read, so nothing was written and the list is as the fixture set it.
    EXPECT_EQ(Completed(), std::vector<TutorialType>{TutorialType::CROSS_GAME_FRIEND_LIST});
}

TEST_F(OnboardingScreens, ReadsThatFailFailTheAnswerAndShowNothing)
{
    auto* screen = MakeInitial();
    ASSERT_NE(screen, nullptr);
    // Nothing is sent between this and Initialize, so the fault hits the first read of the answer.
    FailNextEnvelope();
    const auto answer = Finish(screen->Initialize(m_rpc, nullptr, {}, false, Callbacks()));
    // A failed read gives an empty value and a reason. It is not turned into false, which would
    // mean that there is nothing to show.
    EXPECT_FALSE(answer->Value);
    EXPECT_FALSE(answer->Failure.empty());
    EXPECT_TRUE(screen->FeatureWidgets().empty());
    EXPECT_FALSE(screen->IsContentShown());
}

TEST_F(OnboardingScreens, AScreenDestroyedDuringTheStoreLeavesTheStoreToFinish)
{
    auto* screen = MakeInitial();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(InitializeInitial(*screen, false), true);
    screen->Open();
    UntilState(*screen, TransitionState::OpenComplete);
    screen->CompleteOnboarding();
    // Destroyed with the store under way. The store must not depend on the screen for its
    // services, and its continuation must not call back through the destroyed screen.
    m_runtime->Destroy(screen->Owner());
    Frames(5);
    // No callback reached the host, and the services lived until the store had saved.
    EXPECT_EQ(Host.Events, (std::vector<std::string>{"open", "open complete"}));
    EXPECT_EQ(Completed(), (std::vector<TutorialType>{TutorialType::CROSS_GAME_FRIEND_LIST, TutorialType::PROFILE,
                                                      TutorialType::ADDRESS_BOOK_IMPORT}));
}

TEST_F(OnboardingScreens, AScreenDestroyedBeforeItsAnswerAnswersNothingToOpen)
{
    auto* screen = MakeInitial();
    ASSERT_NE(screen, nullptr);
    // The answer is kept unfinished so that the screen can be destroyed before the reads come
    // back.
    auto answer = screen->Initialize(m_rpc, nullptr, {}, false, Callbacks());
    m_runtime->Destroy(screen->Owner());
    const auto outcome = Finish(std::move(answer));
    // The answer still resolves, with false and not with a failure, so a host waiting on it is
    // neither left hanging nor told to open a screen that is gone.
    EXPECT_EQ(outcome->Value, false);
    EXPECT_TRUE(Host.Events.empty());
}

TEST_F(OnboardingScreens, TheOnlineOnboardingsPagesDotsAndBackKey)
{
    auto* screen = MakeOnline();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(InitializeOnline(*screen), true);
    auto* pages = screen->OnboardingScreens();
    auto* dots = screen->ProgressIndicator();
    ASSERT_NE(pages, nullptr);
    ASSERT_NE(dots, nullptr);
    // One dot for each page, the status overview and the consent question, with the first one on.
    EXPECT_EQ(dots->DotCount(), 2);
    EXPECT_TRUE(dots->IsOn(0));
    EXPECT_FALSE(dots->IsOn(1));
    screen->Open();
    UntilState(*screen, TransitionState::OpenComplete);

    // The back key on the first page does nothing (and leaves the screen open).
    PressBack();
    EXPECT_EQ(pages->SelectedIndex(), 0);
    EXPECT_EQ(screen->CurrentState(), TransitionState::OpenComplete);

    pages->Next();
    Frames(10);
    EXPECT_EQ(pages->SelectedIndex(), 1);
    EXPECT_TRUE(dots->IsOn(1));
    EXPECT_FALSE(dots->IsOn(0));
    // From the second page the same key goes back one page, and the dots have to follow the page
    // in both directions.
    PressBack();
    Frames(10);
    EXPECT_EQ(pages->SelectedIndex(), 0);
    EXPECT_TRUE(dots->IsOn(0));
    EXPECT_TRUE(Host.Errors().empty());
}

// Finds the consent question inside the page now displayed, and gives null while another page is
// displayed. Inactive children are searched too, so it also works while the page's content is
// hidden.
Internal::OnlineToggleOnboardingGuiController* ToggleOf(OnlineOnboardingGuiController& screen)
{
    auto* page = screen.OnboardingScreens()->CurrentDisplayItem();
    return page != nullptr ? page->Owner().GetComponentInChildren<Internal::OnlineToggleOnboardingGuiController>(
                                 Ruvadi::Engine::IncludeInactive::Yes)
                           : nullptr;
}

TEST_F(OnboardingScreens, DecliningTheConsentSavesOptOutStoresTheIntroductionsClosesThenTellsTheHost)
{
    auto* screen = OnlineAtTheConsent();
    ASSERT_NE(screen, nullptr);
    auto* toggle = ToggleOf(*screen);
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(KeyOf(toggle->DescriptionText()), "online_toggle_onboarding_description");
    // Starts a chain: save the consent, store both introductions, close, then tell the host. The
    // blocker is up from here until the chain has ended.
    toggle->OnDeclineToggle();
    EXPECT_EQ(screen->Parts().BlockerCount(), 1);
    UntilState(*screen, TransitionState::CloseComplete);
    EXPECT_EQ(screen->Parts().BlockerCount(), 0);
    EXPECT_EQ(OnlineStatusConsent(), ConsentStatus::OPT_OUT);
    EXPECT_EQ(Completed(),
              (std::vector<TutorialType>{TutorialType::CROSS_GAME_FRIEND_LIST, TutorialType::ONLINE_STATUS_OVERVIEW,
                                         TutorialType::ONLINE_STATUS_TOGGLE}));
    // "decline" comes after the closing has begun and before it completes, so a host that reacts
    // to the answer finds the screen already on its way out.
    EXPECT_EQ(Host.Events, (std::vector<std::string>{"open", "open complete", "close", "decline", "close complete"}));

    // Both introductions completed: the next online onboarding has nothing to show.
    auto* again = MakeOnline();
    ASSERT_NE(again, nullptr);
    // The list read above now holds both online tutorials, so a new screen for the same player has
    // nothing left.
    EXPECT_EQ(InitializeOnline(*again), false);
}

TEST_F(OnboardingScreens, ADisabledFeatureOfTheInfoMeansNothingToShowEvenWithNothingCompleted)
{
    // Rules out completed tutorials as the reason for the answer, leaving the disabled feature.
    SetCompleted({});
    m_server->ScriptDisabledFeatures(
        {Ruvadi::Plugin::FakeGame::FakeSocialServer::FeatureType::CROSS_GAME_ONLINE_STATUS});
    auto* screen = MakeOnline();
    ASSERT_NE(screen, nullptr);
    // The info has to be replaced before Initialize, which works out its answer from it.
    screen->SetOnboardingInfo(
        GenericOnboardingInfo{.Features = {SocialClientApis::FeatureType::CROSS_GAME_ONLINE_STATUS},
                              .OnboardingTypes = {OnboardingType::ONLINE_STATUS_OVERVIEW}},
        "");
    // The tutorial itself is not completed, but its feature is disabled, and that is enough to
    // have nothing to show.
    EXPECT_EQ(InitializeOnline(*screen), false);
    EXPECT_EQ(ChannelLogged("CrossGameSocial", "All onboarding items in info completed or unsupported"), 1);
}

TEST_F(OnboardingScreens, TheStandaloneToggleSavesTheConsentClosesAndCompletesNoTutorial)
{
    auto* screen = MakeStandalone();
    ASSERT_NE(screen, nullptr);
    InitializeStandalone(*screen);
    ASSERT_NE(screen->OnlineToggleComponent(), nullptr);
    EXPECT_NE(screen->OnlineToggleComponent()->PictureInstance(), nullptr);
    screen->Open();
    UntilState(*screen, TransitionState::OpenComplete);
    EXPECT_TRUE(screen->IsContentShown());
    // Called on the component directly. Unlike the online onboarding, this path saves only the
    // consent before closing.
    screen->OnlineToggleComponent()->OnConfirmToggle();
    UntilState(*screen, TransitionState::CloseComplete);
    EXPECT_EQ(OnlineStatusConsent(), ConsentStatus::OPT_IN);
    // Still the fixture's list: answering here does not count as having seen the online
    // introduction.
    EXPECT_EQ(Completed(), std::vector<TutorialType>{TutorialType::CROSS_GAME_FRIEND_LIST});
    EXPECT_EQ(Host.Events, (std::vector<std::string>{"open", "open complete", "close", "confirm", "close complete"}));
    EXPECT_EQ(screen->Parts().BlockerCount(), 0);
}

TEST_F(OnboardingScreens, TheOnlinePagesShowTheHostsPicturesAndDescriptionsAsGiven)
{
    auto* screen = MakeOnline();
    ASSERT_NE(screen, nullptr);
    const auto picture = OnboardingScreenTemplates::Picture(OnboardingScreenTemplates::kDefaultFeaturePictureLayout);
    // The status page takes the first picture and text, the toggle page the second. The host's
    // texts are shown as they are and not looked up as keys, so the checks below read the label's
    // text instead of its key.
    ASSERT_EQ(Finish(screen->Initialize(m_rpc, nullptr, picture, picture, "Status as the host says it",
                                        "Toggle as the host says it", Callbacks(), {}))
                  ->Value,
              true);
    // The first page is already the displayed item before the screen has been opened.
    auto* page = screen->OnboardingScreens()->CurrentDisplayItem();
    ASSERT_NE(page, nullptr);
    auto* status = page->Owner().GetComponentInChildren<Internal::OnlineStatusOnboardingGuiController>(
        Ruvadi::Engine::IncludeInactive::Yes);
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->HasCustomPicture());
    EXPECT_EQ(status->DescriptionText()->GetText()->GetText(), "Status as the host says it");

    screen->Open();
    UntilState(*screen, TransitionState::OpenComplete);
    screen->OnboardingScreens()->Next();
    Frames(10);
    auto* toggle = ToggleOf(*screen);
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->HasCustomPicture());
    EXPECT_EQ(toggle->DescriptionText()->GetText()->GetText(), "Toggle as the host says it");
}

TEST_F(OnboardingScreens, AStoreThatFailsAfterTheSavedConsentClosesWithoutTheAnswersCallback)
{
    auto* screen = OnlineAtTheConsent();
    ASSERT_NE(screen, nullptr);
    // Armed after the screen's own reads, so the first call to meet it is the read at the start of
    // the store.
    ScriptResult(Action::GET_PLAYER_SETTINGS, 2); // the store's read, after the consent's save
    ToggleOf(*screen)->OnDeclineToggle();
    // Unlike the initial introduction, which stays open when its store fails, this screen closes
    // anyway, since the consent has already been saved.
    UntilState(*screen, TransitionState::CloseComplete);
    EXPECT_EQ(screen->CurrentState(), TransitionState::CloseComplete);
    EXPECT_EQ(Host.Errors(), std::vector<std::string>{"Failed to get player settings with result: ERROR_UNKNOWN"});
    // The host gets the error in place of the answer, so it must not take a missing "decline" to
    // mean that the consent was left unchanged.
    EXPECT_EQ(Host.Count("decline"), 0);
    EXPECT_EQ(OnlineStatusConsent(), ConsentStatus::OPT_OUT);
    // Neither online tutorial was stored, so they still count as new for this player.
    EXPECT_EQ(Completed(), std::vector<TutorialType>{TutorialType::CROSS_GAME_FRIEND_LIST});
    EXPECT_EQ(screen->Parts().BlockerCount(), 0);
}

TEST_F(OnboardingScreens, TheDotsDoNothingBeforeTheyAreMade)
{
    auto* screen = MakeOnline();
    ASSERT_NE(screen, nullptr);
    auto* dots = screen->ProgressIndicator();
    ASSERT_NE(dots, nullptr);
    // Setting an index before the dots exist is ignored and not remembered for later.
    dots->SetIndex(1);
    EXPECT_EQ(dots->DotCount(), 0);
    EXPECT_FALSE(dots->IsOn(1));
    // Three dots with the third one on; the index counts from zero.
    dots->Initialize(3, 2);
    EXPECT_EQ(dots->DotCount(), 3);
    EXPECT_TRUE(dots->IsOn(2));
    dots->SetIndex(7); // outside the dots: nothing changes
    EXPECT_TRUE(dots->IsOn(2));
    EXPECT_EQ(dots->CurrentIndex(), 2);

    // The marks are plain squares: the on one in the library's blue, the others in their off colour.
    const auto* marks = dots->Owner().GetComponent<Internal::SelectedTabIndicator>();
    ASSERT_NE(marks, nullptr);
    // A missing mark or image gives a default colour instead of a null access, so the comparisons
    // below can fail cleanly.
    const auto colorOf = [&](int index)
    {
        const auto* mark = marks->ProgressImage(index);
        return mark != nullptr && mark->CurrentImage() != nullptr ? mark->CurrentImage()->Color()
                                                                  : Ruvadi::Engine::Color{};
    };
    EXPECT_EQ(colorOf(2), CrossGameSocialConstants::DefaultBlueColor);
    // Checks only that the off colour differs from the blue and is the same for both dots that are
    // off; the exact shade is left free.
    EXPECT_NE(colorOf(0), CrossGameSocialConstants::DefaultBlueColor);
    EXPECT_EQ(colorOf(0), colorOf(1));
}

// Each entry and its outcomes: the blocker is down after each, and the host hears what it should.
struct OutcomeCase
{
    const char* Name;
    // Which screen the case runs, and so which call its answer makes first.
    enum class Entry
    {
        Initial,
        Online,
        Standalone,
    } Screen;
    enum class Fault
    {
        None,
        // The backend answers, but with a result code that is not a success.
        Refusal,
        // The envelope itself fails, so no result of the action ever arrives.
        Transport,
    } Outcome;
    // The events expected from the moment of the answer on, with the errors left out, in exact
    // order.
    std::vector<std::string> Events;
    // One entry for each expected error, as a part of its text. An empty entry matches any
    // message, so it checks only that an error arrived.
    std::vector<std::string> Errors;
};
// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter. It has to
// stay in the namespace of OutcomeCase, or the raw bytes would be printed.
void PrintTo(const OutcomeCase& row, std::ostream* out)
{
    *out << row.Name;
}

// Joins the onboarding fixture with a parameter, so each case gets its own runtime and fake
// backend.
class OnboardingOutcomes : public OnboardingScreens, public testing::WithParamInterface<OutcomeCase>
{
};

// Runs one case: make and initialise the screen, open it, arm the fault, answer, then compare what
// the host heard. Both the blocker and the raised input blocks must be back at zero whatever the
// outcome.
TEST_P(OnboardingOutcomes, LeaveTheBlockerDown)
{
    const auto& row = GetParam();
    OnboardingEntryScreen* screen = nullptr;
    // The answer is stored here and run later, because the fault has to be armed after the screen
    // has opened and just before the answer.
    std::function<void()> act;
    if (row.Screen == OutcomeCase::Entry::Initial)
    {
        auto* initial = MakeInitial();
        ASSERT_NE(initial, nullptr);
        ASSERT_EQ(InitializeInitial(*initial, false), true);
        screen = initial;
        act = [initial]
        {
            initial->CompleteOnboarding();
        };
    }
    else if (row.Screen == OutcomeCase::Entry::Online)
    {
        auto* online = MakeOnline();
        ASSERT_NE(online, nullptr);
        ASSERT_EQ(InitializeOnline(*online), true);
        // The page is turned before the screen opens, so the consent question is the current page
        // when the answer looks it up.
        online->OnboardingScreens()->Next();
        Frames(10);
        screen = online;
        act = [online]
        {
            ToggleOf(*online)->OnConfirmToggle();
        };
    }
    else
    {
        auto* standalone = MakeStandalone();
        ASSERT_NE(standalone, nullptr);
        InitializeStandalone(*standalone);
        screen = standalone;
        act = [standalone]
        {
            standalone->OnlineToggleComponent()->OnConfirmToggle();
        };
    }
    screen->Open();
    UntilState(*screen, TransitionState::OpenComplete);
    // Drops "open" and "open complete", which are the same in all cases, so the rows list just
    // what the answer caused.
    Host.Events.clear();
    // A refusal must hit the first call of the chain: the initial screen begins by reading the
    // player settings, while the other two begin by saving the account settings.
    if (row.Outcome == OutcomeCase::Fault::Refusal)
        ScriptResult(
            row.Screen == OutcomeCase::Entry::Initial ? Action::GET_PLAYER_SETTINGS : Action::SET_ACCOUNT_SETTINGS, 3);
    else if (row.Outcome == OutcomeCase::Fault::Transport)
        FailNextEnvelope();
    act();
    // A fixed number of frames and not a wait for the close, because the initial screen stays open
    // when its store fails.
    Frames(15);
    EXPECT_EQ(screen->Parts().BlockerCount(), 0);
    EXPECT_EQ(screen->RaisedInputBlocks(), 0);
    std::vector<std::string> events;
    for (const auto& event : Host.Events)
        if (event.rfind("error: ", 0) != 0)
            events.push_back(event);
    // Errors are checked apart from the other events, so their position among them is not tested
    // here.
    EXPECT_EQ(events, row.Events);
    const auto errors = Host.Errors();
    // Has to stop the test on a mismatch, because the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(errors.size(), row.Errors.size());
    for (std::size_t i = 0; i < errors.size(); ++i)
        EXPECT_NE(errors[i].find(row.Errors[i]), std::string::npos) << errors[i];
}

// The order for a saved consent: the answer is told while the screen is closing.
const std::vector<std::string> kClosedAfterConfirm = {"close", "confirm", "close complete"};
// Used both for the stored initial introduction, which has no answer to tell, and for consents
// that failed, where the missing "confirm" is the point.
const std::vector<std::string> kClosed = {"close", "close complete"};

// Three screens by three outcomes, nine cases in all. A failed initial store expects no events
// because its screen stays open, while a failed consent closes its screen and reports one error.
// No name generator is passed, so the tests are numbered and Name shows up through PrintTo.
INSTANTIATE_TEST_SUITE_P(
    Cases, OnboardingOutcomes,
    testing::Values(
        OutcomeCase{"InitialStored", OutcomeCase::Entry::Initial, OutcomeCase::Fault::None, kClosed, {}},
        OutcomeCase{"InitialRefused",
                    OutcomeCase::Entry::Initial,
                    OutcomeCase::Fault::Refusal,
                    {},
                    {"Failed to get player settings with result: "}},
        OutcomeCase{"InitialTransport", OutcomeCase::Entry::Initial, OutcomeCase::Fault::Transport, {}, {""}},
        OutcomeCase{"OnlineSaved", OutcomeCase::Entry::Online, OutcomeCase::Fault::None, kClosedAfterConfirm, {}},
        OutcomeCase{"OnlineRefused",
                    OutcomeCase::Entry::Online,
                    OutcomeCase::Fault::Refusal,
                    kClosed,
                    {"Failed to set consent status with result ERROR_INAPPROPRIATE_NAME"}},
        OutcomeCase{"OnlineTransport", OutcomeCase::Entry::Online, OutcomeCase::Fault::Transport, kClosed, {""}},
        OutcomeCase{
            "StandaloneSaved", OutcomeCase::Entry::Standalone, OutcomeCase::Fault::None, kClosedAfterConfirm, {}},
        OutcomeCase{"StandaloneRefused",
                    OutcomeCase::Entry::Standalone,
                    OutcomeCase::Fault::Refusal,
                    kClosed,
                    {"Failed to set consent status with result ERROR_INAPPROPRIATE_NAME"}},
        OutcomeCase{
            "StandaloneTransport", OutcomeCase::Entry::Standalone, OutcomeCase::Fault::Transport, kClosed, {""}}));

TEST_F(OnboardingScreens, ASecondInitializeIsRefusedAndLeavesTheFirstWiring)
{
    auto* initial = MakeInitial();
    auto* online = MakeOnline();
    auto* standalone = MakeStandalone();
    ASSERT_NE(initial, nullptr);
    ASSERT_NE(online, nullptr);
    ASSERT_NE(standalone, nullptr);
    ASSERT_EQ(InitializeInitial(*initial, false), true);
    ASSERT_EQ(InitializeOnline(*online), true);
    InitializeStandalone(*standalone);
    const auto widgets = initial->FeatureWidgets().size();
    // Kept as plain pointers for comparison: a second Initialize that built new services would
    // change the locator.
    const Internal::ServiceLocator* registries[] = {initial->Locator(), online->Locator(), standalone->Locator()};

    const auto again = Finish(initial->Initialize(m_rpc, nullptr, {}, false, Callbacks()));
    EXPECT_FALSE(again->Value);
    // The refusal arrives through the returned answer, with a text of its own that tells it apart
    // from a failed read.
    EXPECT_EQ(again->Failure, OnboardingEntryScreen::SecondInitializeError);
    const auto onlineAgain = Finish(online->Initialize(m_rpc, nullptr, nullptr, nullptr, "", "", Callbacks(), {}));
    EXPECT_FALSE(onlineAgain->Value);
    EXPECT_EQ(onlineAgain->Failure, OnboardingEntryScreen::SecondInitializeError);
    // This Initialize returns nothing, so the unchanged locator below is the evidence that the
    // call was refused.
    InitializeStandalone(*standalone);

    EXPECT_EQ(initial->Locator(), registries[0]);
    EXPECT_EQ(online->Locator(), registries[1]);
    EXPECT_EQ(standalone->Locator(), registries[2]);
    // Rows made a second time would have raised this count.
    EXPECT_EQ(initial->FeatureWidgets().size(), widgets);
    // The first answers still open their screens.
    initial->Open();
    UntilState(*initial, TransitionState::OpenComplete);
    EXPECT_TRUE(initial->IsContentShown());
    // The refusals went to the caller through the answers and must not also show up as errors at
    // the host.
    EXPECT_TRUE(Host.Errors().empty());
}

} // namespace
} // namespace Corvane::Platform::CrossGameSocial
