#include "contacts/crossgame/CrossGameSocialConstants.h"
#include "contacts/crossgame/SocialException.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Corvane::Platform::CrossGameSocial
{
namespace
{

TEST(SocialExceptionTest, CarriesItsMessageAndItsCause)
{
    const auto cause = Promises::MakeException<std::runtime_error>("transport down");
    const SocialException plain("Failed to get profile with result: ERROR_UNKNOWN");
    const SocialException wrapped("Failed remove friend with result: UNSET", cause);

    EXPECT_STREQ(plain.what(), "Failed to get profile with result: ERROR_UNKNOWN");
    EXPECT_EQ(plain.InnerException(), nullptr);
    EXPECT_STREQ(wrapped.what(), "Failed remove friend with result: UNSET");
    ASSERT_EQ(wrapped.InnerException(), cause);
    EXPECT_STREQ(wrapped.InnerException()->what(), "transport down");
}

TEST(CrossGameSocialConstantsTest, SurrogatePatternFindsCharactersBeyondTheBasicPlane)
{
    const SurrogatePattern& pattern = CrossGameSocialConstants::SurrogateRegex();
    EXPECT_EQ(&pattern, &CrossGameSocialConstants::SurrogateRegex());
    EXPECT_EQ(pattern.Pattern(), "\\p{Cs}");

    struct Case
    {
        std::string Text;
        bool Matches;
    };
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
    EXPECT_TRUE(pattern.IsMatch(std::u16string_view(u"\xD83D", 1)));
}

TEST(CrossGameSocialConstantsTest, ButtonColours)
{
    EXPECT_TRUE(Ruvadi::Engine::Color::Approximately(CrossGameSocialConstants::DefaultColor,
                                                     {1.0f, 70.0f / 255.0f, 18.0f / 255.0f, 1.0f}));
    EXPECT_FLOAT_EQ(CrossGameSocialConstants::DefaultBlueColor.b, 226.0f / 255.0f);
    EXPECT_EQ(CrossGameSocialConstants::GenericOkKey, "cross_game_social_generic_ok");
}

} // namespace
} // namespace Corvane::Platform::CrossGameSocial
