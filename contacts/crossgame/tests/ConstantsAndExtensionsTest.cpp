/*
 * Checks the small helpers behind the cross-game screens: the exception type, the shared
 * constants, the one-shot action queue and the enum conversions. The tests need no fixture, as
 * each builds its own input and reads the result straight back. Many of the enum checks also pass
 * numbers that no enumerator has, so a conversion has to end in a defined value instead of casting
 * the number through. The log test is the one that registers something process-wide, a log stream,
 * and it clears the streams before its checks.
 */
#include "contacts/crossgame/CrossGameSocialConstants.h"
#include "contacts/crossgame/Extensions.h"
#include "contacts/crossgame/OnEventActionQueue.h"
#include "contacts/crossgame/SocialException.h"
#include "platform/debugging/LogService.h"
#include "platform/tests/RecordingStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::Platform::CrossGameSocial
{
namespace
{

TEST(SocialExceptionTest, CarriesItsMessageAndItsCause)
{
    // Kept in a local so that the check below can compare handles: the wrapper has to hold this
    // very exception, not a copy of its text.
    const auto cause = Promises::MakeException<std::runtime_error>("transport down");
    const SocialException plain("Failed to get profile with result: ERROR_UNKNOWN");
    const SocialException wrapped("Failed remove friend with result: UNSET", cause);

    EXPECT_STREQ(plain.what(), "Failed to get profile with result: ERROR_UNKNOWN");
    EXPECT_EQ(plain.InnerException(), nullptr);
    EXPECT_STREQ(wrapped.what(), "Failed remove friend with result: UNSET");
    // Asserted, not just expected, because the next line dereferences the inner exception.
    ASSERT_EQ(wrapped.InnerException(), cause);
    EXPECT_STREQ(wrapped.InnerException()->what(), "transport down");
}

TEST(CrossGameSocialConstantsTest, SurrogatePatternFindsCharactersBeyondTheBasicPlane)
{
    const SurrogatePattern& pattern = CrossGameSocialConstants::SurrogateRegex();
    // Both calls have to give the same object, so a caller may keep the reference.
    EXPECT_EQ(&pattern, &CrossGameSocialConstants::SurrogateRegex());
    EXPECT_EQ(pattern.Pattern(), "\\p{Cs}");

    struct Case
    {
        std::string Text;
        bool Matches;
    };
    // The match is made on UTF-16 units. F0 9F 98 80 is U+1F600, which becomes the pair D83D DE00
    // and matches; a Thai letter stays one unit below D800 and does not. U+FFFD lies above the
    // surrogate range, so malformed input is no match either.
    const Case cases[] = {
        {.Text = "", .Matches = false},
        {.Text = "Kaito", .Matches = false},
        {.Text = "\xE0\xB8\xAA\xE0\xB8\xA1", .Matches = false},        // Thai, inside the basic plane
        {.Text = "ab\xF0\x9F\x98\x80", .Matches = true},               // U+1F600 after two letters
        {.Text = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", .Matches = true}, // a thumb and its skin tone
        {.Text = "\xFF\xFE", .Matches = false},                        // malformed bytes read as U+FFFD
    };
    for (const Case& c : cases)
        EXPECT_EQ(pattern.IsMatch(c.Text), c.Matches) << c.Text;
    // Half a pair is enough for a match. Well-formed UTF-8 cannot carry a lone surrogate, so this
    // case goes through the UTF-16 overload.
    EXPECT_TRUE(pattern.IsMatch(std::u16string_view(u"\xD83D", 1)));
}

TEST(CrossGameSocialConstantsTest, ButtonColours)
{
    EXPECT_TRUE(Ruvadi::Engine::Color::Approximately(CrossGameSocialConstants::DefaultColor,
                                                     {1.0f, 70.0f / 255.0f, 18.0f / 255.0f, 1.0f}));
    EXPECT_FLOAT_EQ(CrossGameSocialConstants::DefaultBlueColor.b, 226.0f / 255.0f);
    EXPECT_EQ(CrossGameSocialConstants::GenericOkKey, "cross_game_social_generic_ok");
}

TEST(OnEventActionQueueTest, RunsTheActionsAddedBeforeFiringOnceInOrder)
{
    Internal::OnEventActionQueue queue;
    std::vector<std::string> ran;
    queue.Add([&] { ran.push_back("first"); });
    // Remove takes the handle that Add returned. Taking out the middle action shows that its
    // neighbours still run, and in their order.
    const auto removed = queue.Add([&] { ran.push_back("removed"); });
    queue.Add([&] { ran.push_back("second"); });
    queue.Remove(removed);
    EXPECT_FALSE(queue.EventInvoked());

    queue.InvokeEvent();
    EXPECT_TRUE(queue.EventInvoked());
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));

    queue.InvokeEvent(); // a second firing does nothing
    EXPECT_EQ(ran.size(), 2u);
}

TEST(OnEventActionQueueTest, AnActionAddedAfterFiringNeverRuns)
{
    Internal::OnEventActionQueue queue;
    queue.InvokeEvent();
    int ran = 0;
    // Zero is the handle for "not subscribed". A queue that has fired drops the action; it neither
    // runs it at once nor keeps it for the next InvokeEvent.
    EXPECT_EQ(queue.Add([&] { ++ran; }), 0u);
    queue.InvokeEvent();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(queue.Add({}), 0u); // an absent action is no subscription either
}

TEST(OnEventActionQueueTest, AnActionThatAddsWhileFiringDoesNotRunTheNewOne)
{
    Internal::OnEventActionQueue queue;
    int late = 0;
    int early = 0;
    // The action changes the queue while the queue is running its actions. Add has to be harmless
    // at that point, and the new action must stay out of the running pass, so late remains 0.
    queue.Add(
        [&]
        {
            ++early;
            queue.Add([&] { ++late; });
        });
    queue.InvokeEvent();
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 0);
}

TEST(ExtensionsTest, SafeInvokeRunsOnlyASetCallback)
{
    using Internal::Extensions::ActionExt;
    std::function<void(int, const std::string&)> absent;
    // Calling an empty std::function directly throws std::bad_function_call, so getting past this
    // line already shows that the call was skipped.
    ActionExt::SafeInvoke(absent, 1, std::string("ignored"));
    std::vector<std::string> seen;
    const std::function<void(int, const std::string&)> set = [&](int n, const std::string& text)
    {
        seen.push_back(std::to_string(n) + text);
    };
    ActionExt::SafeInvoke(set, 2, std::string("x"));
    const std::function<void()> none;
    ActionExt::SafeInvoke(none);
    EXPECT_EQ(seen, std::vector<std::string>{"2x"});
}

TEST(ExtensionsTest, HasOptedInReadsTheConsentWithTheCallersDefault)
{
    using Internal::Extensions::AccountSettingsProtoExt;
    using Status = AccountSettingsProtoExt::ConsentStatus;
    // UNKNOWN follows the default both ways. The two explicit choices are each paired with the
    // opposite default, so a result wrongly taken from the default would show.
    EXPECT_TRUE(AccountSettingsProtoExt::HasOptedIn(Status::UNKNOWN, true));
    EXPECT_FALSE(AccountSettingsProtoExt::HasOptedIn(Status::UNKNOWN, false));
    EXPECT_FALSE(AccountSettingsProtoExt::HasOptedIn(Status::OPT_OUT, true));
    EXPECT_TRUE(AccountSettingsProtoExt::HasOptedIn(Status::OPT_IN, false));
    EXPECT_TRUE(AccountSettingsProtoExt::HasOptedIn(static_cast<Status>(9), true)); // a value from a newer server
}

TEST(ExtensionsTest, InviteStatusConversions)
{
    using Internal::Extensions::InviteStatusExt;
    using Incoming = InviteStatusExt::IncomingStatus;
    using New = InviteStatusExt::NewStatus;

    EXPECT_FALSE(InviteStatusExt::IsSeen(InviteStatus::UNSET));
    EXPECT_FALSE(InviteStatusExt::IsSeen(InviteStatus::NEW));
    EXPECT_TRUE(InviteStatusExt::IsSeen(InviteStatus::SEEN));
    EXPECT_TRUE(InviteStatusExt::IsSeen(InviteStatus::READ));

    EXPECT_EQ(InviteStatusExt::ToInviteStatus(Incoming::NEW), InviteStatus::NEW);
    EXPECT_EQ(InviteStatusExt::ToInviteStatus(Incoming::SEEN), InviteStatus::SEEN);
    EXPECT_EQ(InviteStatusExt::ToInviteStatus(Incoming::UNSET), InviteStatus::UNSET);
    // A number without an enumerator becomes UNSET; a plain cast would hand on an InviteStatus of
    // 7.
    EXPECT_EQ(InviteStatusExt::ToInviteStatus(static_cast<Incoming>(7)), InviteStatus::UNSET);

    // The update request numbers its states apart from the library: READ is 2 there, 3 here.
    EXPECT_EQ(InviteStatusExt::ToNewStatus(InviteStatus::SEEN), New::SEEN);
    EXPECT_EQ(InviteStatusExt::ToNewStatus(InviteStatus::READ), New::READ);
    // Checks the number as well as the name, since a plain cast of READ would send 3.
    EXPECT_EQ(static_cast<int>(InviteStatusExt::ToNewStatus(InviteStatus::READ)), 2);
    EXPECT_EQ(InviteStatusExt::ToNewStatus(InviteStatus::UNSET), New::UNSET);
}

TEST(ExtensionsTest, WritingNewIsLoggedAndWritesSeen)
{
    auto log = std::make_shared<Debugging::Testing::RecordingStream>();
    Debugging::LogService::RegisterLogStream(log);
    const auto written = Internal::Extensions::InviteStatusExt::ToNewStatus(InviteStatus::NEW);
    // The streams are process-wide, so they are cleared before the checks. The recorded lines stay
    // readable because the test holds its own pointer to the stream.
    Debugging::LogService::ClearLogStreams();

    EXPECT_EQ(written, Internal::Extensions::InviteStatusExt::NewStatus::SEEN);
    EXPECT_TRUE(std::any_of(log->Lines.begin(), log->Lines.end(),
                            [](const auto& line)
                            {
                                return line.Channel == "CrossGameSocial" &&
                                       line.Message == "Should never write NEW to the server. Writing SEEN to server.";
                            }));
}

TEST(ExtensionsTest, OnboardingTypesAreTheTutorialTypesOfTheSameNumber)
{
    using Internal::Extensions::OnboardingTypeExt;
    using Tutorial = OnboardingTypeExt::TutorialType;
    // The last two rows lie on either side of the valid range, so the conversion has to be bounded
    // at both ends: 6 and -1 both give UNSET.
    const std::pair<OnboardingType, Tutorial> cases[] = {
        {OnboardingType::UNSET, Tutorial::UNSET},
        {OnboardingType::PROFILE, Tutorial::PROFILE},
        {OnboardingType::CROSS_GAME_FRIEND_LIST, Tutorial::CROSS_GAME_FRIEND_LIST},
        {OnboardingType::ONLINE_STATUS_OVERVIEW, Tutorial::ONLINE_STATUS_OVERVIEW},
        {OnboardingType::ONLINE_STATUS_TOGGLE, Tutorial::ONLINE_STATUS_TOGGLE},
        {OnboardingType::ADDRESS_BOOK_IMPORT, Tutorial::ADDRESS_BOOK_IMPORT},
        {static_cast<OnboardingType>(6), Tutorial::UNSET}, // the contact-import tutorials are no onboarding entry
        {static_cast<OnboardingType>(-1), Tutorial::UNSET},
    };
    for (const auto& [type, tutorial] : cases)
        EXPECT_EQ(OnboardingTypeExt::ToTutorialType(type), tutorial) << static_cast<int>(type);
}

} // namespace
} // namespace Corvane::Platform::CrossGameSocial
