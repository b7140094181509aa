/*
 * Feeds argument lists to CommandLine::Parse and checks either the AppOptions fields it fills or
 * the text of its refusal. Most tests walk a table of cases: a refused row stops after the check
 * of the result or its message, and an accepted one goes on to compare fields. The option table
 * tests build their command lines from CommandLine::Options() itself, with good values from
 * SampleValues() and the needed options put in front by NeededFirst(), so a new option needs a
 * sample value there. They also hold the help text and its groups to the same table. The refusal
 * tests near the end compare whole messages, so rewording one in the parser means changing it here
 * too.
 */
#include "app/common/AppOptions.h"

#include "app/CommandLine.h"
#include "engine/SystemLanguage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::App
{
namespace
{

// One command line and what it must give. When Ok is false the last three fields are filler: the
// test returns before it reads them.
struct OptionsCase
{
    // Becomes the last part of the test's name through the lambda at the end of the instantiation.
    // gtest stops the run on a name that is repeated within the suite or holds characters such as
    // spaces or dashes, hence the plain words.
    const char* Name;
    // The views point at string literals, which live as long as the program, so copying a case
    // around is harmless. A text built at run time would need an owning string, as RefusalCase
    // has.
    std::vector<std::string_view> Args;
    bool Ok;
    std::optional<std::int64_t> Frames; // unset: until the road ends
    double Seconds;
    const char* DataDir;
};

// The instantiated cases run under the suite name Cases/ParseOptions, apart from the plain
// TEST(ParseOptions, ...) ones below. That is why both kinds can share the name, and why a filter
// of ParseOptions.* leaves the table's cases out.
class ParseOptions : public testing::TestWithParam<OptionsCase>
{
};

// Development is passed outright so that the result does not depend on which kind of build the
// tests were compiled as.
TEST_P(ParseOptions, AcceptsTheFourOptionsAndRejectsBadValues)
{
    const auto& c = GetParam();
    const auto options = CommandLine::Parse(c.Args, AppOptions::BuildKind::Development);
    // The assertion ends the test on a mismatch, which guards the reads below: Error() is there
    // only for a refusal and the options only for a success. The printed text makes the same
    // choice before it reads Error().
    ASSERT_EQ(options.HasValue(), c.Ok) << (options ? "" : options.Error().Message);
    if (!c.Ok)
    {
        // The wording is left to the tests of exact refusals further down. Here a refusal has to
        // say something, whatever it is.
        EXPECT_FALSE(options.Error().Message.empty());
        return;
    }
    // Compared as optionals, so an unset count and a count of 0 differ: "--frames 0" must give a
    // set 0, and no option at all must leave it unset.
    EXPECT_EQ(options->Frames, c.Frames);
    // Allows for the last few bits of a double, so the default may be worked out in another way
    // than the 1.0 / 30 written in the table.
    EXPECT_DOUBLE_EQ(options->FrameSeconds, c.Seconds);
    EXPECT_EQ(options->DataDir, c.DataDir);
}

// The frame time is a plain decimal above 0 and at most 10. Exponents, hex, signs, leading blanks,
// "nan" and "inf" are refused, although C's strtod would read them, and so is text after the
// number. Digits before the point may be missing (".25" gives 0.25), but a point alone is no
// number. "0.000" is refused as zero, while "0.001" is taken. A frame count may be 0 but not
// negative.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseOptions,
    testing::Values(OptionsCase{"Defaults", {}, true, std::nullopt, 1.0 / 30, ""},
                    OptionsCase{
                        "AllSet", {"--frames", "5", "--dt", "0.5", "--data-dir", "/tmp/r"}, true, 5, 0.5, "/tmp/r"},
                    OptionsCase{"ZeroFrames", {"--frames", "0"}, true, 0, 1.0 / 30, ""},
                    OptionsCase{"NegativeFrames", {"--frames", "-1"}, false, 0, 0, ""},
                    OptionsCase{"FramesNotANumber", {"--frames", "ten"}, false, 0, 0, ""},
                    OptionsCase{"FramesMissingValue", {"--frames"}, false, 0, 0, ""},
                    OptionsCase{"DtNotFinite", {"--dt", "nan"}, false, 0, 0, ""},
                    OptionsCase{"DtTrailingText", {"--dt", "0.1s"}, false, 0, 0, ""},
                    OptionsCase{"DtExponent", {"--dt", "1e-2"}, false, 0, 0, ""},
                    OptionsCase{"DtHex", {"--dt", "0x1p-4"}, false, 0, 0, ""},
                    OptionsCase{"DtInfinity", {"--dt", "inf"}, false, 0, 0, ""},
                    OptionsCase{"DtSigned", {"--dt", "+0.5"}, false, 0, 0, ""},
                    OptionsCase{"DtLeadingSpace", {"--dt", " 0.5"}, false, 0, 0, ""},
                    OptionsCase{"DtDotOnly", {"--dt", "."}, false, 0, 0, ""},
                    OptionsCase{"DtTooLong", {"--dt", "10.5"}, false, 0, 0, ""},
                    OptionsCase{"DtNoWholePart", {"--dt", ".25"}, true, std::nullopt, 0.25, ""},
                    OptionsCase{"DtZero", {"--dt", "0"}, false, 0, 0, ""},
                    OptionsCase{"DtZeroWithFraction", {"--dt", "0.000"}, false, 0, 0, ""},
                    OptionsCase{"DtSmallestAllowed", {"--dt", "0.001"}, true, std::nullopt, 0.001, ""},
                    OptionsCase{"EmptyDataDir", {"--data-dir", ""}, false, 0, 0, ""},
                    OptionsCase{"UnknownOption", {"--fast"}, false, 0, 0, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// The download and the fault are separate settings: "--content-fault error" is taken without
// --download-all and leaves DownloadAll false. The words taken are stall, error and damaged;
// "slow" or no word at all is refused.
TEST(ParseOptions, TheDownloadOfAllContentAndTheStoresFaults)
{
    // Local to the test, so the tests below can each have a Case of their own shape without their
    // names colliding.
    struct Case
    {
        std::vector<std::string_view> Args;
        bool Ok;
        bool DownloadAll;
        const char* Fault;
    };
    // Each row spells out Case because the loop's list has no declared type: the compiler deduces
    // it from the elements, and bare braces would give it nothing to go on. Tests that name
    // std::vector<Case> can leave the word out.
    for (const auto& c :
         {Case{{}, true, false, ""}, Case{{"--download-all"}, true, true, ""},
          Case{{"--download-all", "--content-fault", "stall"}, true, true, "stall"},
          Case{{"--content-fault", "error"}, true, false, "error"},
          Case{{"--content-fault", "damaged"}, true, false, "damaged"},
          Case{{"--content-fault", "slow"}, false, false, ""}, Case{{"--content-fault"}, false, false, ""}})
    {
        const auto options = CommandLine::Parse(c.Args, AppOptions::BuildKind::Development);
        ASSERT_EQ(options.HasValue(), c.Ok) << c.Args.size();
        if (!c.Ok)
            continue;
        EXPECT_EQ(options->DownloadAll, c.DownloadAll);
        EXPECT_EQ(options->ContentFault, c.Fault);
    }
}

// The path is "name" when none is given, even on a run that deletes nothing, so DeletePath alone
// does not tell that a deletion was asked for: DeleteAccount does. The two options may come in
// either order, as the "lock" row shows.
TEST(ParseOptions, TheAccountDeletionAndItsPath)
{
    struct Case
    {
        std::vector<std::string_view> Args;
        bool Ok;
        bool DeleteAccount;
        // What DeletePath must hold afterwards, which for the first two rows is the default and
        // not something typed.
        const char* Path;
    };
    // "lock" and "lock-fail" are two different words, so a match on the beginning of a word would
    // not do. "phone" is no path, and the option without its value is refused too.
    for (const auto& c :
         {Case{{}, true, false, "name"}, Case{{"--delete-account"}, true, true, "name"},
          Case{{"--delete-account", "--delete-path", "email"}, true, true, "email"},
          Case{{"--delete-path", "lock", "--delete-account"}, true, true, "lock"},
          Case{{"--delete-account", "--delete-path", "lock-fail"}, true, true, "lock-fail"},
          Case{{"--delete-path", "phone"}, false, false, ""}, Case{{"--delete-path"}, false, false, ""}})
    {
        const auto options = CommandLine::Parse(c.Args, AppOptions::BuildKind::Development);
        ASSERT_EQ(options.HasValue(), c.Ok) << c.Args.size();
        if (!c.Ok)
            continue;
        EXPECT_EQ(options->DeleteAccount, c.DeleteAccount);
        EXPECT_EQ(options->DeletePath, c.Path);
    }
}

// --shared-new-player means something only together with --shared-login, so by itself it is
// refused instead of being quietly ignored.
TEST(ParseOptions, TheSharedNewPlayerIsAFlagThatNeedsTheSharedLogin)
{
    struct Case
    {
        std::vector<std::string_view> Args;
        bool Ok;
        bool NewPlayer;
    };
    for (const auto& c : {Case{{"--shared-login", "--shared-new-player"}, true, true},
                          Case{{"--shared-login"}, true, false}, Case{{"--shared-new-player"}, false, false}})
    {
        // Parsed as a release build, which turns down the options kept for development. That the
        // shared login passes here shows it is not one of those.
        const auto options = CommandLine::Parse(c.Args, AppOptions::BuildKind::Release);
        ASSERT_EQ(options.HasValue(), c.Ok) << c.Args.size();
        if (c.Ok)
            EXPECT_EQ(options->SharedLoginNewPlayer, c.NewPlayer) << c.Args.size();
    }
}

// --shared-login sets its own field and leaves Login as it was: with "--login none" the field
// still says "none".
TEST(ParseOptions, TheSharedLoginIsAFlagThatKeepsTheLoginAskedFor)
{
    struct Case
    {
        std::vector<std::string_view> Args;
        bool SharedLogin;
        // "guest" in the rows without --login is the default of a release build. The same rows
        // parsed as a development build would give "developer".
        const char* Login;
    };
    for (const auto& c : {Case{{}, false, "guest"}, Case{{"--shared-login"}, true, "guest"},
                          Case{{"--login", "none", "--shared-login"}, true, "none"}})
    {
        const auto options = CommandLine::Parse(c.Args, AppOptions::BuildKind::Release);
        ASSERT_TRUE(options) << c.Args.size();
        EXPECT_EQ(options->SharedLogin, c.SharedLogin);
        EXPECT_EQ(options->Login, c.Login);
    }
}

// Three options that choose characters share one table. The enemy preview is a number from 0 to
// 99, the kit is a word whose capitals count, and the loadout is exactly two different hero ids
// with a comma between them.
TEST(ParseOptions, TheCharacterSelectsEnemyPreviewKitAndLoadout)
{
    struct Case
    {
        std::vector<std::string_view> Args;
        bool Ok;
        std::string AnimKit;
        std::vector<std::string> Loadout;
        // Has an initialiser of its own so that the rows about the kit and the loadout can stop
        // before it, which then means that no preview is expected.
        std::optional<std::int32_t> EnemyPreview = std::nullopt;
    };
    // "None" is a kit by name and is kept as that word, so it is not the same as giving no kit.
    // For the loadout, "Vexa," and ",Mirel" have one id empty, "Vexa,Vexa" repeats one and "A,B,C"
    // is one too many; each is refused whole and no part of it is kept.
    const Case cases[] = {
        {{"--enemy-preview", "0"}, true, "", {}, 0},   {{"--enemy-preview", "99"}, true, "", {}, 99},
        {{"--enemy-preview", "100"}, false, "", {}},   {{"--enemy-preview", "-1"}, false, "", {}},
        {{"--enemy-preview", "first"}, false, "", {}}, {{"--anim-kit", "Brawler"}, true, "Brawler", {}},
        {{"--anim-kit", "None"}, true, "None", {}},    {{"--anim-kit", "brawler"}, false, "", {}},
        {{"--anim-kit", ""}, false, "", {}},           {{"--loadout", "Vexa,Mirel"}, true, "", {"Vexa", "Mirel"}},
        {{"--loadout", "Vexa"}, false, "", {}},        {{"--loadout", "Vexa,"}, false, "", {}},
        {{"--loadout", ",Mirel"}, false, "", {}},      {{"--loadout", "Vexa,Vexa"}, false, "", {}},
        {{"--loadout", "A,B,C"}, false, "", {}},
    };
    for (const Case& c : cases)
    {
        // Names the row in the output of whatever check fails below, since the loop gives the rows
        // no test names of their own.
        SCOPED_TRACE(testing::PrintToString(c.Args));
        const auto options = CommandLine::Parse(c.Args, AppOptions::BuildKind::Development);
        // Ends the whole test, not just this turn of the loop: the rows after a failing one are
        // not run until it passes.
        ASSERT_EQ(options.HasValue(), c.Ok);
        if (!c.Ok)
            continue;
        EXPECT_EQ(options.Value().AnimKit, c.AnimKit);
        EXPECT_EQ(options.Value().Loadout, c.Loadout);
        EXPECT_EQ(options.Value().EnemyPreview, c.EnemyPreview);
    }
}

// One to three hero ids, kept in the order typed. Four are refused, and so is a list with an empty
// id at its start or end, although "Mirel," holds one good id.
TEST(ParseOptions, TheDebugCombatsOneToThreeHeroes)
{
    struct Case
    {
        // Just the value. The loop puts --debug-combat in front of it, since the rows share the
        // option.
        std::string_view Value;
        bool Ok;
        std::vector<std::string> Heroes;
    };
    const Case cases[] = {
        {"Mirel", true, {"Mirel"}}, {"PlayerAvatar,Mirel,Vexa", true, {"PlayerAvatar", "Mirel", "Vexa"}},
        {"A,B,C,D", false, {}},     {"Mirel,", false, {}},
        {",Mirel", false, {}},      {"", false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.Value));
        // Named, not written inside the call, so that the same vector is plainly alive for as long
        // as the views in it are being read.
        const std::vector<std::string_view> args{"--debug-combat", c.Value};
        const auto options = CommandLine::Parse(args, AppOptions::BuildKind::Development);
        ASSERT_EQ(options.HasValue(), c.Ok);
        if (c.Ok)
            EXPECT_EQ(options.Value().DebugCombat, c.Heroes);
        else
            EXPECT_NE(options.Error().Message.find("--debug-combat needs 1 to 3 hero ids"), std::string::npos);
    }
}

// Help comes back as a successful parse with a field set, not as an error. main relies on that: it
// prints the usage and exits with 0, where a refusal exits with 2.
TEST(ParseOptions, HelpIsAFlag)
{
    const std::vector<std::string_view> args{"--help"};
    const auto options = CommandLine::Parse(args, AppOptions::BuildKind::Development);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->Help);
}

// --delete-ticket sets SupportFaq as well as its own field, so giving both options is the same as
// giving it alone. The implication goes one way: --support-faq leaves DeleteTicket false.
TEST(ParseOptions, TheDeleteTicketComesAfterTheFaqItImplies)
{
    struct Case
    {
        std::vector<std::string_view> Args;
        bool SupportFaq;
        bool DeleteTicket;
    };
    const Case cases[] = {{{}, false, false},
                          {{"--support-faq"}, true, false},
                          {{"--delete-ticket"}, true, true},
                          {{"--delete-ticket", "--support-faq"}, true, true}};
    for (const auto& c : cases)
    {
        const auto options = CommandLine::Parse(c.Args, AppOptions::BuildKind::Development);
        ASSERT_TRUE(options);
        EXPECT_EQ(options->SupportFaq, c.SupportFaq);
        EXPECT_EQ(options->DeleteTicket, c.DeleteTicket);
    }
}

// --pool-draws takes two words, a seed and a count, and --pool-fight one, a seed. The numbers are
// whole, and the two values of --pool-draws have different widths and limits.
TEST(ParseOptions, ThePoolOptionsTakeWholeNumbers)
{
    struct Case
    {
        std::vector<std::string_view> Args;
        bool Ok;
        // The seed first, then the count. The types follow the fields compared below: a 32-bit
        // seed and a 64-bit count.
        std::optional<std::pair<std::int32_t, std::int64_t>> Draws;
        std::optional<std::int32_t> FightSeed;
    };
    // The seed may be any 32-bit number, so -2147483648 is taken and 2147483648, one past the
    // largest, is refused. The count goes from 0 to 1000000, both included. 99999999999 fits in 64
    // bits, so it is the limit that refuses it and not an overflow. With one value missing, or a
    // word or a fraction in place of a number, the option is refused.
    for (const auto& c : std::vector<Case>{
             {{"--pool-draws", "42", "10"}, true, std::pair<std::int32_t, std::int64_t>{42, 10}, std::nullopt},
             {{"--pool-draws", "-2147483648", "0"}, true, std::pair<std::int32_t, std::int64_t>{INT32_MIN, 0}, {}},
             {{"--pool-draws", "2147483648", "1"}, false, {}, {}},
             {{"--pool-draws", "1", "-1"}, false, {}, {}},
             {{"--pool-draws", "1", "1000000"}, true, std::pair<std::int32_t, std::int64_t>{1, 1'000'000}, {}},
             {{"--pool-draws", "1", "1000001"}, false, {}, {}},
             {{"--pool-draws", "1", "99999999999"}, false, {}, {}},
             {{"--pool-draws", "1"}, false, {}, {}},
             {{"--pool-draws", "x", "2"}, false, {}, {}},
             {{"--pool-fight", "7", "--login", "guest"}, true, std::nullopt, 7},
             {{"--pool-fight", "7.5"}, false, {}, {}},
             {{"--pool-fight"}, false, {}, {}}})
    {
        const auto options = CommandLine::Parse(c.Args, AppOptions::BuildKind::Development);
        // Args[0] is read without a check because no row here is empty. The second word is
        // guarded, since the last row has just one.
        ASSERT_EQ(options.HasValue(), c.Ok) << c.Args[0] << " " << (c.Args.size() > 1 ? c.Args[1] : "");
        if (!c.Ok)
            continue;
        // Settles first that both sides are set or both unset. Without it, reading Seed and Count
        // below could go through an empty optional.
        ASSERT_EQ(options->PoolDrawsAsked.has_value(), c.Draws.has_value());
        if (c.Draws)
        {
            EXPECT_EQ(options->PoolDrawsAsked->Seed, c.Draws->first);
            EXPECT_EQ(options->PoolDrawsAsked->Count, c.Draws->second);
        }
        // Checked for the rows of --pool-draws too, where it must stay unset: one pool option does
        // not switch the other on.
        EXPECT_EQ(options->PoolFightSeed, c.FightSeed);
    }
}

// The amount is a whole number from 1 to 1000000. Zero is refused here, unlike the count of
// --pool-draws, which may be 0.
TEST(ParseOptions, TheContributionIsAnAmountAboveZero)
{
    struct Case
    {
        std::vector<std::string_view> Args;
        bool Ok;
        std::optional<std::int32_t> Amount;
    };
    // With the tap on a construction site that the contribution needs.
    for (const auto& c : std::vector<Case>{{{}, true, std::nullopt},
                                           {{"--contribute", "5"}, true, 5},
                                           {{"--contribute", "1000000"}, true, 1'000'000},
                                           {{"--contribute", "1000001"}, false, {}},
                                           {{"--contribute", "0"}, false, {}},
                                           {{"--contribute", "-5"}, false, {}},
                                           {{"--contribute", "2.5"}, false, {}},
                                           {{"--contribute"}, false, {}}})
    {
        // The option it needs goes in front of each row that has arguments. Without it the bad
        // amounts would be refused for the missing option, and the test would pass without their
        // limits being looked at.
        std::vector<std::string_view> args = c.Args;
        // The empty row stays empty, so it still checks that a bare command line leaves Contribute
        // unset.
        if (!args.empty())
            args.insert(args.begin(), {"--tap-map-entity", "site-450"});
        const auto options = CommandLine::Parse(args, AppOptions::BuildKind::Development);
        ASSERT_EQ(options.HasValue(), c.Ok) << (c.Args.size() > 1 ? c.Args[1] : "");
        if (c.Ok)
            EXPECT_EQ(options->Contribute, c.Amount);
    }
    // --supply-drop needs the tapped map entity as well, so this command line carries one. Given
    // alone the flag is refused, which a later test checks.
    const auto flag = CommandLine::Parse(std::vector<std::string_view>{"--tap-map-entity", "base-50", "--supply-drop"},
                                         AppOptions::BuildKind::Development);
    ASSERT_TRUE(flag.HasValue());
    EXPECT_TRUE(flag->SupplyDrop);
}

// The road presses the map's settings button itself: the option adds no screens step.
TEST(ParseOptions, TheMusicVolumeIsAFractionThatLeavesTheScreensStepsAsGiven)
{
    using Step = AppOptions::ScreenStep;
    // Has a list of expected steps beside the volume, because the point is as much what the option
    // leaves alone as what it sets.
    struct Case
    {
        std::vector<std::string_view> Args;
        bool Ok;
        // A float, like the literals in the rows. An unset value means that the volume was not
        // asked for, which differs from asking for 0, silence.
        std::optional<float> Volume;
        std::vector<Step> Screens;
    };
    const std::vector<Step> none;
    // The volume goes from 0 to 1 with both ends allowed. In the row with "--screens roster" the
    // expected list is that one push and no more, so a step added on behalf of the volume would
    // fail it. "nan" has to be refused by name, so to speak: it compares false with both limits,
    // so a check for "below 0 or above 1" would let it through.
    for (const auto& c : std::vector<Case>{
             {{}, true, std::nullopt, {}},
             {{"--music-volume", "0.4"}, true, 0.4f, none},
             {{"--music-volume", "0"}, true, 0.0f, none},
             {{"--music-volume", "1"}, true, 1.0f, none},
             {{"--music-volume", "0.4", "--screens", "roster"}, true, 0.4f, {{Step::Action::Push, "roster"}}},
             {{"--music-volume", "1.5"}, false, {}, {}},
             {{"--music-volume", "-0.1"}, false, {}, {}},
             {{"--music-volume", "nan"}, false, {}, {}},
             {{"--music-volume", "inf"}, false, {}, {}},
             {{"--music-volume", ""}, false, {}, {}},
             {{"--music-volume"}, false, {}, {}}})
    {
        const auto options = CommandLine::Parse(c.Args, AppOptions::BuildKind::Development);
        ASSERT_EQ(options.HasValue(), c.Ok) << (c.Args.size() > 1 ? c.Args[1] : "");
        if (!c.Ok)
            continue;
        // An exact comparison with no tolerance: "0.4" must end up as the very float that the
        // literal 0.4f is.
        EXPECT_EQ(options->MusicVolume, c.Volume);
        EXPECT_EQ(options->Screens, c.Screens);
    }
    // --sound-log is a plain flag that needs nothing else on the line, so it is checked apart from
    // the table.
    const auto flag =
        CommandLine::Parse(std::vector<std::string_view>{"--sound-log"}, AppOptions::BuildKind::Development);
    ASSERT_TRUE(flag.HasValue());
    EXPECT_TRUE(flag->SoundLog);
}

// Hours run from 0 to 23. 24 is refused and not wrapped round to 0, and "7.5" is refused and not
// cut to 7.
TEST(ParseOptions, TheHourIsAWholeHourOfTheDay)
{
    struct Case
    {
        std::vector<std::string_view> Args;
        bool Ok;
        // Unset and 0 are different answers: hour 0 is a choice like the others, so code that
        // reads the option has to test whether it is set, not whether it is zero.
        std::optional<int> Hour;
    };
    for (const auto& c : std::vector<Case>{{{}, true, std::nullopt},
                                           {{"--hour", "0"}, true, 0},
                                           {{"--hour", "23"}, true, 23},
                                           {{"--hour", "24"}, false, {}},
                                           {{"--hour", "-1"}, false, {}},
                                           {{"--hour", "7.5"}, false, {}},
                                           {{"--hour", "seven"}, false, {}},
                                           {{"--hour"}, false, {}}})
    {
        const auto options = CommandLine::Parse(c.Args, AppOptions::BuildKind::Development);
        ASSERT_EQ(options.HasValue(), c.Ok) << (c.Args.size() > 1 ? c.Args[1] : "");
        if (c.Ok)
            EXPECT_EQ(options->Hour, c.Hour);
    }
}

// One table for many options whose value ends up in a string field. A row names its field, so an
// option of this kind can be covered by adding rows and no code.
TEST(ParseOptions, TheScenarioAndTheDumpAreCheckedOrRefused)
{
    struct Case
    {
        std::vector<std::string_view> Args;
        bool Ok;
        // A pointer to a member of AppOptions, which limits the table to fields of type
        // std::string. A refused row has to name one too, but it is not used there.
        std::string AppOptions::*Field;
        const char* Value;
    };
    // Words are matched whole and with their capitals: "logout" is a scenario and "Logout" is not,
    // "recentre" is and "recenter" is not. --walk-to takes an id or a latitude and longitude.
    // "-90,180" lies on both limits and is taken; "90.5,0" and "0,-180.5" lie past them. A broken
    // pair such as "51.5," or "51.5,-0.1,3" is refused and not taken for an id, and an id may hold
    // neither a space nor a control byte.
    for (const auto& c : std::vector<Case>{
             {{}, true, &AppOptions::Scenario, ""},
             {{"--scenario", "outage"}, true, &AppOptions::Scenario, "outage"},
             {{"--scenario", "logout"}, true, &AppOptions::Scenario, "logout"},
             {{"--scenario", "ccs-offline"}, true, &AppOptions::Scenario, "ccs-offline"},
             {{"--scenario", "ccs-upgrade"}, true, &AppOptions::Scenario, "ccs-upgrade"},
             {{"--scenario", "ccs-garbage"}, true, &AppOptions::Scenario, "ccs-garbage"},
             {{"--scenario", "no-prompt"}, true, &AppOptions::Scenario, "no-prompt"},
             {{"--scenario", "toast"}, true, &AppOptions::Scenario, "toast"},
             {{"--scenario", "level-up"}, true, &AppOptions::Scenario, "level-up"},
             {{"--scenario", "settings-fail"}, true, &AppOptions::Scenario, "settings-fail"},
             {{"--scenario", "store-fail"}, true, &AppOptions::Scenario, "store-fail"},
             {{"--scenario", "recentre"}, true, &AppOptions::Scenario, "recentre"},
             {{"--scenario", "drive"}, true, &AppOptions::Scenario, "drive"},
             {{"--scenario", "base-clock-skew"}, true, &AppOptions::Scenario, "base-clock-skew"},
             {{"--scenario", "start-combat-refused"}, true, &AppOptions::Scenario, "start-combat-refused"},
             {{"--scenario", "start-combat-down"}, true, &AppOptions::Scenario, "start-combat-down"},
             {{"--scenario", "resolve-down"}, true, &AppOptions::Scenario, "resolve-down"},
             {{"--scenario", "slow-cinematic"}, true, &AppOptions::Scenario, "slow-cinematic"},
             {{"--faction-rooms", "attacking"}, true, &AppOptions::FactionRooms, "attacking"},
             {{"--faction-rooms", "defending"}, true, &AppOptions::FactionRooms, "defending"},
             {{"--faction-rooms", "both"}, false, &AppOptions::FactionRooms, ""},
             {{"--scenario", "recenter"}, false, &AppOptions::Scenario, ""},
             {{}, true, &AppOptions::MapView, ""},
             {{"--map-view", "top"}, true, &AppOptions::MapView, "top"},
             {{"--map-view", "Top"}, false, &AppOptions::MapView, ""},
             {{"--map-view", "side"}, false, &AppOptions::MapView, ""},
             {{"--map-view", ""}, false, &AppOptions::MapView, ""},
             {{"--map-view"}, false, &AppOptions::MapView, ""},
             {{"--tap-map-entity", "nearest"}, true, &AppOptions::TapMapEntity, "nearest"},
             {{"--tap-map-entity", "spawn-30"}, true, &AppOptions::TapMapEntity, "spawn-30"},
             {{"--tap-map-entity", ""}, false, &AppOptions::TapMapEntity, ""},
             {{"--walk-to", "spawn-300"}, true, &AppOptions::WalkTo, "spawn-300"},
             {{"--walk-to", "51.5084,-0.1278"}, true, &AppOptions::WalkTo, "51.5084,-0.1278"},
             {{"--walk-to", "-90,180"}, true, &AppOptions::WalkTo, "-90,180"},
             {{"--walk-to", "90.5,0"}, false, &AppOptions::WalkTo, ""},
             {{"--walk-to", "0,-180.5"}, false, &AppOptions::WalkTo, ""},
             {{"--walk-to", "51.5,"}, false, &AppOptions::WalkTo, ""},
             {{"--walk-to", "51.5,-0.1,3"}, false, &AppOptions::WalkTo, ""},
             {{"--walk-to", "+51.5,0"}, false, &AppOptions::WalkTo, ""},
             {{"--walk-to", "1e1,0"}, false, &AppOptions::WalkTo, ""},
             {{"--walk-to", "spawn 300"}, false, &AppOptions::WalkTo, ""},
             {{"--walk-to", "spawn\x1b[2J"}, false, &AppOptions::WalkTo, ""},
             {{"--walk-to", ""}, false, &AppOptions::WalkTo, ""},
             {{"--walk-to"}, false, &AppOptions::WalkTo, ""},
             {{"--scenario", "Logout"}, false, &AppOptions::Scenario, ""},
             {{"--scenario", "storm"}, false, &AppOptions::Scenario, ""},
             {{"--scenario", ""}, false, &AppOptions::Scenario, ""},
             {{"--scenario"}, false, &AppOptions::Scenario, ""},
             {{}, true, &AppOptions::Dump, ""},
             {{"--dump", "roster"}, true, &AppOptions::Dump, "roster"},
             {{"--dump", "heroes"}, false, &AppOptions::Dump, ""},
             {{"--dump"}, false, &AppOptions::Dump, ""},
             {{}, true, &AppOptions::RosterTab, ""},
             {{"--screens", "roster", "--roster-tab", "gear"}, true, &AppOptions::RosterTab, "gear"},
             {{"--screens", "roster", "--roster-tab", "Gear"}, false, &AppOptions::RosterTab, ""},
             {{"--screens", "roster", "--roster-tab", "allies"}, false, &AppOptions::RosterTab, ""},
             {{"--popup-sample", "rewards"}, true, &AppOptions::PopupSample, "rewards"},
             {{}, true, &AppOptions::Quest, ""},
             {{"--quest", "FixtureQuest"}, true, &AppOptions::Quest, "FixtureQuest"},
             {{"--quest", ""}, false, &AppOptions::Quest, ""},
             {{"--quest"}, false, &AppOptions::Quest, ""},
             {{"--switch-reality", "Mirror"}, true, &AppOptions::SwitchReality, "Mirror"},
             {{"--switch-reality", ""}, false, &AppOptions::SwitchReality, ""},
             {{"--switch-reality"}, false, &AppOptions::SwitchReality, ""},
             {{"--reality-select", "Mirror"}, true, &AppOptions::RealitySelect, "Mirror"},
             {{"--reality-select", ""}, false, &AppOptions::RealitySelect, ""},
             {{}, true, &AppOptions::Fight, ""},
             {{"--fight", "Fixture"}, true, &AppOptions::Fight, "Fixture"},
             {{"--fight", ""}, false, &AppOptions::Fight, ""},
             {{"--fight"}, false, &AppOptions::Fight, ""},
             {{}, true, &AppOptions::Encounter, ""},
             {{"--encounter", "spawn-30"}, true, &AppOptions::Encounter, "spawn-30"},
             {{"--encounter", ""}, false, &AppOptions::Encounter, ""},
             {{"--popup-sample", "character-event"}, true, &AppOptions::PopupSample, "character-event"}})
    {
        const auto options = CommandLine::Parse(c.Args, AppOptions::BuildKind::Development);
        // The row's second word is printed on a failure, which is enough to find it: the value is
        // what differs between rows of one option.
        ASSERT_EQ(options.HasValue(), c.Ok) << (c.Args.size() > 1 ? c.Args[1] : "");
        // c.Field is looked up first and then applied to the parsed options, so the same line
        // reads Scenario for one row and WalkTo for the next.
        if (c.Ok)
            EXPECT_EQ((*options).*c.Field, c.Value);
        else
            EXPECT_FALSE(options.Error().Message.empty());
    }
}

} // namespace
} // namespace Ruvadi::App

namespace Ruvadi::App
{
namespace
{
// A table of its own for the options of the session, with the login as the one field compared. A
// refused row's Login is not read.
struct SessionOptionsCase
{
    const char* Name;
    std::vector<std::string_view> Args;
    bool Ok;
    const char* Login;
};
class ParseSessionOptions : public testing::TestWithParam<SessionOptionsCase>
{
};

// Accepted rows are compared by their login alone. The refused ones show that the command line is
// turned down, without looking at the message.
TEST_P(ParseSessionOptions, AcceptsTheSessionOptionsAndRejectsBadValues)
{
    // The build kind matters to the first row: with no --login a development build gives
    // "developer", and a release build would give "guest".
    const auto options = CommandLine::Parse(GetParam().Args, AppOptions::BuildKind::Development);
    ASSERT_EQ(options.HasValue(), GetParam().Ok);
    if (!options)
        return;
    EXPECT_EQ(options->Login, GetParam().Login);
}
// The rows with "google" come once with --editor and once without, and both must give the same
// login. "root" is not among the words. An empty plugin folder is refused, as an empty data folder
// is in the first table.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseSessionOptions,
    testing::Values(SessionOptionsCase{"Defaults", {}, true, "developer"},
                    SessionOptionsCase{"Guest", {"--login", "guest"}, true, "guest"},
                    SessionOptionsCase{"UnknownLogin", {"--login", "root"}, false, ""},
                    // The configuration service names the server: there is no option for it any more.
                    SessionOptionsCase{"ServerIsGone", {"--server", "h:1"}, false, ""},
                    SessionOptionsCase{"EmptyPluginDir", {"--plugin-dir", ""}, false, ""},
                    // The fakes are no local server: the Google button signs in with Google's fake.
                    SessionOptionsCase{"GoogleWithoutTheEditor", {"--login", "google"}, true, "google"},
                    SessionOptionsCase{"GoogleInTheEditor", {"--login", "google", "--editor"}, true, "google"},
                    SessionOptionsCase{"Facebook", {"--login", "facebook"}, true, "facebook"},
                    SessionOptionsCase{"KidSafe", {"--login", "kidsafe"}, true, "kidsafe"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The cases of --link. An accepted row without the option checks what Link holds when nothing was
// asked for.
struct LinkOptionCase
{
    const char* Name;
    std::vector<std::string_view> Args;
    bool Ok;
    const char* Link;
};
class ParseLinkOption : public testing::TestWithParam<LinkOptionCase>
{
};

// Reads Link after the assertion has matched the outcome with the row, so a refused row ends with
// nothing more to compare.
TEST_P(ParseLinkOption, AcceptsTheTwoProvidersOnly)
{
    const auto options = CommandLine::Parse(GetParam().Args, AppOptions::BuildKind::Development);
    ASSERT_EQ(options.HasValue(), GetParam().Ok);
    if (options)
    {
        EXPECT_EQ(options->Link, GetParam().Link);
    }
}
// The accepted rows with a link also sign in as guest, once before and once after --link, so the
// order of the two does not count. An unknown provider, an empty word and a missing one are
// refused alike.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseLinkOption,
    testing::Values(LinkOptionCase{"None", {"--login", "guest"}, true, ""},
                    LinkOptionCase{"Google", {"--login", "guest", "--link", "google"}, true, "google"},
                    LinkOptionCase{"Facebook", {"--link", "facebook", "--login", "guest"}, true, "facebook"},
                    LinkOptionCase{"Apple", {"--link", "apple"}, false, ""},
                    LinkOptionCase{"Empty", {"--link", ""}, false, ""},
                    LinkOptionCase{"Missing", {"--link"}, false, ""}),
    [](const auto& info) { return std::string(info.param.Name); });
} // namespace
} // namespace Ruvadi::App

namespace Ruvadi::App
{
namespace
{
using Build = AppOptions::BuildKind;

// Adds the kind of build to the case, because here the same words may be taken by one build and
// refused by the other. Login and EditorRun belong to the accepted rows, Reason to the refused
// ones.
struct EditorCase
{
    const char* Name;
    std::vector<std::string_view> Args;
    Build Kind;
    bool Ok;
    const char* Login;  // when Ok
    bool EditorRun;     // when Ok
    const char* Reason; // the error names it, when not Ok
};
class ParseEditorOptions : public testing::TestWithParam<EditorCase>
{
};

// Checks the parser and the options' own RefusalIn() against each other, so that the rule about
// builds cannot come out differently in the two.
TEST_P(ParseEditorOptions, AllowsTheEditorRunOnlyInADevelopmentBuild)
{
    const auto& c = GetParam();
    const auto options = CommandLine::Parse(c.Args, c.Kind);
    ASSERT_EQ(options.HasValue(), c.Ok) << (options ? "" : options.Error().Message);
    if (!options)
    {
        // A search for a part of the message, so a row can give just the option at fault, such as
        // "--login developer", or more of the sentence.
        EXPECT_NE(options.Error().Message.find(c.Reason), std::string::npos) << options.Error().Message;
        // Each refusal in this table is about the kind of build, and its message must also mention
        // RUVADI_DEVELOPMENT_BUILD. A refusal for another reason would fail here even if it named
        // the right option.
        EXPECT_NE(options.Error().Message.find("RUVADI_DEVELOPMENT_BUILD"), std::string::npos);
        return;
    }
    EXPECT_EQ(options->Login, c.Login);
    // Two things make an editor run: the developer login and --editor. A development build with no
    // options is one through its default login, "--editor --login guest" is one through the flag,
    // and "--login guest" alone is not.
    EXPECT_EQ(options->IsEditorRun(), c.EditorRun);
    // What Parse took for a build must not be refused when the same options are asked about that
    // build again.
    EXPECT_FALSE(options->RefusalIn(c.Kind));
}
// A release build must fall back to the guest login: the developer login is refused there, so with
// that default a run without options could not start. --debug-combat also needs a development
// build, but it does not make the run an editor run, as its accepted row shows. Putting --login
// guest before --editor does not save the release row from being refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseEditorOptions,
    testing::Values(
        EditorCase{"DevelopmentDefault", {}, Build::Development, true, "developer", true, ""},
        EditorCase{
            "DevelopmentEditorGuest", {"--editor", "--login", "guest"}, Build::Development, true, "guest", true, ""},
        EditorCase{"DevelopmentGuest", {"--login", "guest"}, Build::Development, true, "guest", false, ""},
        EditorCase{"ReleaseDefaultIsGuest", {}, Build::Release, true, "guest", false, ""},
        EditorCase{"ReleaseNone", {"--login", "none"}, Build::Release, true, "none", false, ""},
        EditorCase{"ReleaseEditor", {"--editor"}, Build::Release, false, "", false, "--editor needs a development"},
        EditorCase{
            "ReleaseDeveloperLogin", {"--login", "developer"}, Build::Release, false, "", false, "--login developer"},
        EditorCase{
            "ReleaseEditorWithGuest", {"--login", "guest", "--editor"}, Build::Release, false, "", false, "--editor"},
        EditorCase{"DevelopmentDebugCombat",
                   {"--login", "guest", "--debug-combat", "Mirel"},
                   Build::Development,
                   true,
                   "guest",
                   false,
                   ""},
        EditorCase{"ReleaseDebugCombat",
                   {"--debug-combat", "Mirel"},
                   Build::Release,
                   false,
                   "",
                   false,
                   "--debug-combat needs a development"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Asking for help lifts the refusal of the parse but not the rule itself: RefusalIn() still
// reports these options. A caller therefore has to look at Help and stop before it runs anything,
// as main does.
TEST(ParseEditorOptions, HelpIsShownEvenWhenTheBuildRefusesTheRun)
{
    const std::vector<std::string_view> args{"--editor", "--help"};
    const auto options = CommandLine::Parse(args, Build::Release);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->Help);
    EXPECT_TRUE(options->RefusalIn(Build::Release));
}

// The cases of the options for the screen and its input. Width and Height are set together or not
// at all, since one value gives both.
struct UiOptionsCase
{
    const char* Name;
    std::vector<std::string_view> Args;
    bool Ok;
    bool UiSample;
    const char* Input;
    std::optional<int> Width;
    std::optional<int> Height;
    // The initialiser lets the rows that have nothing to do with the camera end at Height.
    const char* CameraImage = "";
};
class ParseUiOptions : public testing::TestWithParam<UiOptionsCase>
{
};

// Compares the whole set of fields for each accepted row, so an option that also changed a
// neighbour's field would show.
TEST_P(ParseUiOptions, AcceptsTheUiOptionsAndRejectsBadValues)
{
    // No build kind is passed, so the default argument decides, the same call that main makes. The
    // rows therefore keep to options that do not ask for a development build.
    const auto options = CommandLine::Parse(GetParam().Args);
    ASSERT_EQ(options.HasValue(), GetParam().Ok);
    if (!options)
        return;
    EXPECT_EQ(options->UiSample, GetParam().UiSample);
    EXPECT_EQ(options->InputFile, GetParam().Input);
    EXPECT_EQ(options->ScreenWidth, GetParam().Width);
    EXPECT_EQ(options->ScreenHeight, GetParam().Height);
    EXPECT_EQ(options->CameraImage, GetParam().CameraImage);
}
// Each side of the screen goes from 1 to 8192: "8192x8192" is taken and "100x8193" is refused.
// "0x100" is a width of 0 and a height of 100, not a hex number, and is refused for the width. A
// single number or a side with a sign is refused too.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseUiOptions,
    testing::Values(
        UiOptionsCase{"Defaults", {}, true, false, "", std::nullopt, std::nullopt},
        UiOptionsCase{"Sample", {"--ui-sample", "--frames", "3"}, true, true, "", std::nullopt, std::nullopt},
        UiOptionsCase{
            "InputAndScreen", {"--input", "a.txt", "--screen", "2340x1080"}, true, false, "a.txt", 2340, 1080},
        UiOptionsCase{"EmptyInput", {"--input", ""}, false, false, "", std::nullopt, std::nullopt},
        UiOptionsCase{"ScreenZero", {"--screen", "0x100"}, false, false, "", std::nullopt, std::nullopt},
        UiOptionsCase{"ScreenTooLarge", {"--screen", "20000x100"}, false, false, "", std::nullopt, std::nullopt},
        UiOptionsCase{"ScreenAtTheRenderersSide", {"--screen", "8192x8192"}, true, false, "", 8192, 8192},
        UiOptionsCase{
            "ScreenPastTheRenderersSide", {"--screen", "100x8193"}, false, false, "", std::nullopt, std::nullopt},
        UiOptionsCase{"ScreenNoCross", {"--screen", "1080"}, false, false, "", std::nullopt, std::nullopt},
        UiOptionsCase{"ScreenSigned", {"--screen", "+10x10"}, false, false, "", std::nullopt, std::nullopt},
        UiOptionsCase{
            "CameraImage", {"--camera-image", "qr.png"}, true, false, "", std::nullopt, std::nullopt, "qr.png"},
        UiOptionsCase{"EmptyCameraImage", {"--camera-image", ""}, false, false, "", std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.Name); });
} // namespace
} // namespace Ruvadi::App

namespace Ruvadi::App
{
namespace
{

// A text is a key followed by pieces that start with a bar, and each piece is a letter, '=' and a
// value. Unlike the options that refuse to be given twice, --text adds an entry each time.
TEST(ParseOptions, TextsAreRepeatableWithTheirTypedReferencesAndTheCultureIsOneTheTextsKnow)
{
    // Three texts on one line: one with three references, one with none and one whose value is
    // left out after the '='.
    const auto parsed =
        CommandLine::Parse(std::vector<std::string_view>{"--text", "UI.a|n=2,5|d=x|c=hero7", "--text", "UI.b", "--text",
                                                         "UI.c|d=", "--culture", "de-DE"},
                           AppOptions::BuildKind::Development);
    ASSERT_TRUE(parsed) << parsed.Error().Message;
    // The sizes are asserted before the entries are indexed, here and below. A shorter list would
    // otherwise be read past its end.
    ASSERT_EQ(parsed->Texts.size(), 3u);
    EXPECT_EQ(parsed->Texts[0].Key, "UI.a");
    ASSERT_EQ(parsed->Texts[0].References.size(), 3u);
    EXPECT_EQ(parsed->Texts[0].References[0].Letter, 'n');
    // The comma is part of the value. It separates steps in options such as --screens, but in a
    // text the bar alone divides the pieces, so "2,5" stays whole.
    EXPECT_EQ(parsed->Texts[0].References[0].Value, "2,5");
    EXPECT_EQ(parsed->Texts[0].References[1].Value, "x");
    EXPECT_EQ(parsed->Texts[0].References[2].Letter, 'c');
    // A piece without '=' after its letter is no reference.
    EXPECT_FALSE(
        CommandLine::Parse(std::vector<std::string_view>{"--text", "UI.a|n=1|y"}, AppOptions::BuildKind::Development));
    // A key with no bar after it is a complete text with no references.
    EXPECT_TRUE(parsed->Texts[1].References.empty());
    // "d=" is a reference with nothing in its value, and it is kept. That differs from a piece
    // without the '=', which is refused above.
    ASSERT_EQ(parsed->Texts[2].References.size(), 1u);
    EXPECT_EQ(parsed->Texts[2].References[0].Value, "");
    EXPECT_EQ(parsed->Culture, "de-DE");

    // Message is a part of the expected refusal, chosen long enough to tell one kind of fault from
    // another.
    struct Refused
    {
        std::vector<std::string_view> Args;
        std::string_view Message;
    };
    // The faults are told apart: no key before the first bar, a piece that is not a letter, '='
    // and a value, and a letter that stands for nothing. "UI.a|" belongs to the second kind, since
    // its last bar opens a piece that is empty, and so does "nn=1" with two letters. "j=1" has the
    // right shape, so it gets the third message.
    for (const auto& c : std::vector<Refused>{
             {{"--text", ""}, "--text needs 'KEY|L=VALUE|...' (a key first), not ''"},
             {{"--text", "|n=1"}, "(a key first)"},
             {{"--text", "UI.a|"}, "(each reference a letter, '=' and its value)"},
             {{"--text", "UI.a|n"}, "(each reference a letter, '=' and its value)"},
             {{"--text", "UI.a|nn=1"}, "(each reference a letter, '=' and its value)"},
             {{"--text", "UI.a|j=1"}, "('j' is the letter of no token type)"},
             {{"--culture", "xx-YY"}, "--culture is a culture the texts know"},
             {{"--culture", ""}, "--culture is a culture the texts know"},
         })
    {
        const auto options = CommandLine::Parse(c.Args, AppOptions::BuildKind::Development);
        // Args[1] can be printed without a check, because each row is an option and its value.
        ASSERT_FALSE(options) << c.Args[1];
        EXPECT_NE(options.Error().Message.find(c.Message), std::string::npos) << options.Error().Message;
    }
    // The word "invariant" is taken as a culture besides names such as de-DE.
    const auto invariant =
        CommandLine::Parse(std::vector<std::string_view>{"--culture", "invariant"}, AppOptions::BuildKind::Development);
    ASSERT_TRUE(invariant);
    EXPECT_EQ(invariant->Culture, "");
}

// A language is looked up by the engine's name for it without regard to capitals, and the options
// keep its index. A short code such as "th" is not a name and is refused.
TEST(ParseOptions, TheDeviceLanguageIsOneOfTheEnginesNamesInAnyCase)
{
    struct Case
    {
        std::string_view Value;
        std::optional<std::int32_t> Index; // none: refused
    };
    // "unknown" is one of the names, with index 42, so it is taken; "klingon" is no name and is
    // refused. "thai" and "Thai" must give the same index, 36.
    for (const auto& c : std::vector<Case>{{"thai", 36},
                                           {"Thai", 36},
                                           {"ENGLISH", 10},
                                           {"ChineseTraditional", 41},
                                           {"afrikaans", 0},
                                           {"unknown", 42},
                                           {"klingon", std::nullopt},
                                           {"th", std::nullopt},
                                           {"", std::nullopt}})
    {
        const auto parsed = CommandLine::Parse(std::vector<std::string_view>{"--device-language", c.Value},
                                               AppOptions::BuildKind::Development);
        // Asks whether an index is expected, not whether it is other than zero. "afrikaans" has
        // index 0 and must go on to the checks of an accepted value.
        if (!c.Index)
        {
            ASSERT_FALSE(parsed) << c.Value;
            EXPECT_NE(parsed.Error().Message.find("--device-language is one of the engine's language names"),
                      std::string::npos)
                << parsed.Error().Message;
            continue;
        }
        ASSERT_TRUE(parsed) << parsed.Error().Message;
        EXPECT_EQ(parsed->DeviceLanguage, c.Index) << c.Value;
        // Turns the index back into a name as a check on the number itself. Just the lengths are
        // compared, because the typed capitals may differ from the engine's: "ENGLISH" and its
        // name both have 7 letters.
        EXPECT_EQ(Engine::SystemLanguageName(Engine::SystemLanguageFromIndex(*parsed->DeviceLanguage)).size(),
                  c.Value.size());
    }
    // Without the option the index is unset, so it cannot be mistaken for index 0.
    const auto none = CommandLine::Parse(std::vector<std::string_view>{}, AppOptions::BuildKind::Development);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->DeviceLanguage);
}

// The list is one word with commas, and its order is the order of the steps. A plain id pushes a
// screen, '!' after it pushes without history, "pop" goes back and "tap:" taps the object named
// after it.
TEST(ParseOptions, TheScreenStepsAreReadInOrder)
{
    using Step = AppOptions::ScreenStep;
    using Action = Step::Action;
    // List is what is typed after --screens, and Steps is what it must become, an action and a
    // name for each step.
    struct Case
    {
        const char* List;
        std::vector<Step> Steps;
    };
    // The '!' is a mark and not part of the id: "vault!" gives the name "vault". "pop" is special
    // only as a whole word, so "popup" is pushed like another screen. In "tap:tap" the first word
    // is the action and the second the object's name. Ids may hold capitals, digits, '_', '-' and
    // '.'.
    for (const auto& c : std::vector<Case>{
             {"map", {{Action::Push, "map"}}},
             {"store,vault!,pop,map",
              {{Action::Push, "store"},
               {Action::PushWithoutHistory, "vault"},
               {Action::Pop, ""},
               {Action::Push, "map"}}},
             {"pop,pop", {{Action::Pop, ""}, {Action::Pop, ""}}},
             {"Hero_Detail-2.v!", {{Action::PushWithoutHistory, "Hero_Detail-2.v"}}},
             {"popup", {{Action::Push, "popup"}}},
             {"sandbox,tap:sandbox_btn_tabview,tap:tap",
              {{Action::Push, "sandbox"}, {Action::Tap, "sandbox_btn_tabview"}, {Action::Tap, "tap"}}},
         })
    {
        SCOPED_TRACE(c.List);
        const std::vector<std::string_view> args = {"--screens", c.List};
        const auto options = CommandLine::Parse(args, AppOptions::BuildKind::Development);
        ASSERT_TRUE(options) << options.Error().Message;
        // Compares the two lists whole, so the number of steps, their order, actions and names
        // must agree.
        EXPECT_EQ(options->Screens, c.Steps);
    }
    // The result is read without a check, since a command line with no words is expected to parse.
    // The temporary lives to the end of the statement, long enough for the call on its list.
    EXPECT_TRUE(CommandLine::Parse({}, AppOptions::BuildKind::Development)->Screens.empty());
}

// A step is an action, a name and, for a discard, how many. The steps stay in the order typed.
TEST(ParseOptions, TheVaultStepsAreReadInOrder)
{
    using Action = AppOptions::VaultStep::Action;
    // The six actions once each. Tonic is named in two of them, which shows that the action and
    // not the name decides what a step is.
    const std::vector<std::string_view> args = {
        "--vault", "use:Tonic,discard:Credits:20,briefcase:Briefcase_Tier_2,expand:Currency,heal:Tonic,beacon:B_1"};
    const auto options = CommandLine::Parse(args, AppOptions::BuildKind::Development);
    ASSERT_TRUE(options) << options.Error().Message;
    // A separate flag records that the option was given, so a reader of the options need not infer
    // it from the list.
    EXPECT_TRUE(options->VaultRequested);
    // The last number is the count. The "discard:Credits:20" step gives 20, and the actions that
    // take no count must leave it at 0.
    const std::vector<AppOptions::VaultStep> expected = {
        {Action::Use, "Tonic", 0},       {Action::Discard, "Credits", 20}, {Action::Briefcase, "Briefcase_Tier_2", 0},
        {Action::Expand, "Currency", 0}, {Action::Heal, "Tonic", 0},       {Action::Beacon, "B_1", 0}};
    EXPECT_EQ(options->Vault, expected);
    EXPECT_FALSE(CommandLine::Parse({}, AppOptions::BuildKind::Development)->VaultRequested);
}

// A single bad step refuses the whole option, so a run cannot start with half a list.
TEST(ParseOptions, AVaultStepThatIsNoneIsRefusedNamingIt)
{
    // The ways to be wrong: an action without a name, an unknown action, an empty name, a discard
    // with no count, a count of 0, text after the count, an empty step behind the last comma and a
    // space inside a name. "discard:Credits" shows that a missing count is not taken as 1.
    for (const std::string_view list : {"use", "open:Tonic", "use:", "discard:Credits", "discard:Credits:0",
                                        "discard:Credits:2x", "use:Tonic,", "use:To nic"})
    {
        SCOPED_TRACE(std::string(list));
        const std::vector<std::string_view> args = {"--vault", list};
        const auto options = CommandLine::Parse(args, AppOptions::BuildKind::Development);
        ASSERT_FALSE(options);
        EXPECT_NE(options.Error().Message.find("--vault needs steps"), std::string::npos) << options.Error().Message;
    }
}

// A purchase is "buy", two names and a quantity that may be left out. "info" takes one name and
// stands in the same list, so its place between the purchases is kept.
TEST(ParseOptions, TheStorePurchasesAreReadInOrderWithTheirQuantities)
{
    // The third step has no quantity and the last says 1. Both must end up with 1, so the two
    // spellings cannot be told apart afterwards.
    const std::vector<std::string_view> args = {"--store",
                                                "buy:Main:Beacon:2,info:Main,buy:Main:Free,buy:Base_2:Supply:1"};
    const auto options = CommandLine::Parse(args, AppOptions::BuildKind::Development);
    ASSERT_TRUE(options) << options.Error().Message;
    EXPECT_TRUE(options->StoreRequested);
    // The fourth value marks the info step. The purchases leave it out and so expect its default,
    // and the info step carries the quantity 1 although it buys nothing.
    const std::vector<AppOptions::StoreStep> expected = {
        {"Main", "Beacon", 2}, {"Main", "", 1, true}, {"Main", "Free", 1}, {"Base_2", "Supply", 1}};
    EXPECT_EQ(options->Store, expected);
    EXPECT_FALSE(CommandLine::Parse({}, AppOptions::BuildKind::Development)->StoreRequested);
}

// The message is checked by its beginning, which is the same for a bad purchase and a bad info
// step.
TEST(ParseOptions, AStoreStepThatIsNoPurchaseIsRefusedNamingIt)
{
    // A missing name, an empty one ("buy::Beacon"), an unknown action, a quantity of 0, text after
    // the quantity, a piece too many and a comma at the end are refused. "info:Main:Beacon" is
    // refused because info takes a single name, and the names may hold neither a space nor a
    // slash.
    for (const std::string_view list :
         {"buy", "buy:Main", "sell:Main:Beacon", "buy:Main:Beacon:0", "buy:Main:Beacon:2x", "buy:Main:Beacon:1:2",
          "buy::Beacon", "buy:Main:Beacon,", "buy:Ma in:Beacon", "info", "info:", "info:Main:Beacon", "info:Ma/in"})
    {
        SCOPED_TRACE(std::string(list));
        const std::vector<std::string_view> args = {"--store", list};
        const auto options = CommandLine::Parse(args, AppOptions::BuildKind::Development);
        ASSERT_FALSE(options);
        EXPECT_NE(options.Error().Message.find("--store needs steps"), std::string::npos) << options.Error().Message;
    }
}

// The ids are kept as typed, without sorting and without dropping repeats.
TEST(ParseOptions, TheStoreLibrarySkusAreReadInOrderAndABadListIsRefused)
{
    const std::vector<std::string_view> args = {"--store-catalog", "--buy-sku", "sku_small,sku_starter,sku_small"};
    const auto options = CommandLine::Parse(args, AppOptions::BuildKind::Development);
    ASSERT_TRUE(options) << options.Error().Message;
    EXPECT_TRUE(options->StoreCatalog);
    // "sku_small" stands twice in the list and must be there twice in the result: a second
    // purchase of the same item is a request of its own.
    EXPECT_EQ(options->BuySkus, (std::vector<std::string>{"sku_small", "sku_starter", "sku_small"}));
    const auto none = CommandLine::Parse({}, AppOptions::BuildKind::Development);
    EXPECT_FALSE(none->StoreCatalog);
    EXPECT_TRUE(none->BuySkus.empty());
    // A comma at the start, at the end or alone leaves an id empty, and a space or a semicolon is
    // no part of an id. One bad id refuses the list.
    for (const std::string_view list : {"", ",", "sku_small,", ",sku_small", "sku small", "sku;rm"})
    {
        SCOPED_TRACE(std::string(list));
        const std::vector<std::string_view> bad = {"--buy-sku", list};
        const auto refused = CommandLine::Parse(bad, AppOptions::BuildKind::Development);
        ASSERT_FALSE(refused);
        EXPECT_NE(refused.Error().Message.find("--buy-sku needs SKU ids"), std::string::npos)
            << refused.Error().Message;
    }
}

// Three of the actions take a quest's id after a colon, and "campaign" stands alone.
TEST(ParseOptions, TheQuestTrackerStepsAreReadInOrderAndANoneIsRefused)
{
    using Action = AppOptions::QuestTrackerStep::Action;
    const std::vector<std::string_view> args = {"--quest-tracker", "complete:Q1,claim:Q1,remove:Q2,campaign"};
    const auto options = CommandLine::Parse(args, AppOptions::BuildKind::Development);
    ASSERT_TRUE(options) << options.Error().Message;
    EXPECT_TRUE(options->QuestTrackerRequested);
    // The order matters, because Q1 is completed before it is claimed. The campaign step has no id
    // to keep.
    const std::vector<AppOptions::QuestTrackerStep> expected = {
        {Action::Complete, "Q1"}, {Action::Claim, "Q1"}, {Action::Remove, "Q2"}, {Action::Campaign, ""}};
    EXPECT_EQ(options->QuestTracker, expected);
    // The rule about the id is checked both ways: "claim" without one is refused, and so is
    // "campaign:Story" with one it does not take.
    for (const std::string_view list : {"claim", "open:Q1", "claim:", "claim:Q1,", "claim:Q 1", "campaign:Story"})
    {
        SCOPED_TRACE(std::string(list));
        const std::vector<std::string_view> bad = {"--quest-tracker", list};
        const auto refused = CommandLine::Parse(bad, AppOptions::BuildKind::Development);
        ASSERT_FALSE(refused);
        EXPECT_NE(refused.Error().Message.find("--quest-tracker needs steps"), std::string::npos)
            << refused.Error().Message;
    }
}

// Steps for the store's screens. "open", "tab" and "modal" need a name after the colon, while
// "buy" and "close" take none.
TEST(ParseOptions, TheStoreScreensStepsAreReadInOrderAndABadOneIsRefused)
{
    using Action = AppOptions::StoreScreensStep::Action;
    const std::vector<std::string_view> args = {"--store-screens",
                                                "open:sku_starter,buy,tab:Credits,modal:sku_bundle,close"};
    const auto options = CommandLine::Parse(args, AppOptions::BuildKind::Development);
    ASSERT_TRUE(options) << options.Error().Message;
    EXPECT_TRUE(options->StoreScreensRequested);
    // "buy" carries no name of its own, so what it buys has to come from the steps before it. That
    // makes the order of the list part of its meaning.
    const std::vector<AppOptions::StoreScreensStep> expected = {{Action::Open, "sku_starter"},
                                                                {Action::Buy, ""},
                                                                {Action::Tab, "Credits"},
                                                                {Action::Modal, "sku_bundle"},
                                                                {Action::Close, ""}};
    EXPECT_EQ(options->StoreScreens, expected);
    // An empty list is refused here, so the option cannot be given with nothing to do. "buy:x"
    // gives a name to an action that takes none, "tab:Cred its" has a space in it, and "close,"
    // ends in an empty step.
    for (const std::string_view list :
         {"", "open", "open:", "buy:x", "tab:Cred its", "close,", "scroll:Items", "modal", "modal:"})
    {
        SCOPED_TRACE(std::string(list));
        const std::vector<std::string_view> bad = {"--store-screens", list};
        const auto refused = CommandLine::Parse(bad, AppOptions::BuildKind::Development);
        ASSERT_FALSE(refused);
        EXPECT_NE(refused.Error().Message.find("--store-screens needs steps"), std::string::npos)
            << refused.Error().Message;
    }
}

// Most of the actions name a mission by its number, and what may follow the number depends on the
// action: heroes for a start, one name for a boost and nothing for the others.
TEST(ParseOptions, TheMissionStepsAreReadInOrderAndABadOneIsRefused)
{
    using Action = AppOptions::MissionStep::Action;
    const std::vector<std::string_view> args = {"--missions",
                                                "start:1:Vexa+Torrin,boost:1:Hourglass,claim:1,refresh:0,pick:2,away"};
    const auto options = CommandLine::Parse(args, AppOptions::BuildKind::Development);
    ASSERT_TRUE(options) << options.Error().Message;
    EXPECT_TRUE(options->MissionsRequested);
    // A step has room for each action's data: the number, the list of heroes and the boost's name.
    // The parts that an action does not use are expected empty, and "away", which takes no number,
    // has 0.
    const std::vector<AppOptions::MissionStep> expected = {{Action::Start, 1, {"Vexa", "Torrin"}, ""},
                                                           {Action::Boost, 1, {}, "Hourglass"},
                                                           {Action::Claim, 1, {}, ""},
                                                           {Action::Refresh, 0, {}, ""},
                                                           {Action::Pick, 2, {}, ""},
                                                           {Action::Away, 0, {}, ""}};
    EXPECT_EQ(options->Missions, expected);
    // Numbers go from 0 ("refresh:0" is taken above) but not up to 100, and have no sign.
    // "start:1" lacks its heroes and "start:1:Vexa+" ends in an empty one. "claim:1:2" has a piece
    // too many, and "away:1" has a number where none belongs.
    for (const std::string_view list : {"claim", "claim:-1", "claim:x", "claim:100", "claim:1,", "start:1",
                                        "start:1:Vexa+", "boost:1:", "open:1", "claim:1:2", "pick", "pick:x", "away:1"})
    {
        SCOPED_TRACE(std::string(list));
        const std::vector<std::string_view> bad = {"--missions", list};
        const auto refused = CommandLine::Parse(bad, AppOptions::BuildKind::Development);
        ASSERT_FALSE(refused);
        EXPECT_NE(refused.Error().Message.find("--missions needs steps"), std::string::npos) << refused.Error().Message;
    }
}

// Two unrelated options share the table, and the first rows show that they can be given together
// or apart.
TEST(ParseOptions, TheQrTextAndTheBackKeyFrameAreCheckedOrRefused)
{
    struct Case
    {
        std::vector<std::string_view> Args;
        bool Ok;
        // The expected text owns its bytes, since it is compared with what the options keep. Unset
        // means that no code was asked for.
        std::optional<std::string> Qr;
        std::optional<std::int64_t> BackKeyFrame;
    };
    // The text is kept byte for byte: \xC3\xA9 is one accented letter in UTF-8, and it must come
    // through with the spaces. The frame of the back key goes from 1 to 1000000000, so 0 and
    // 1000000001 are refused, as is a number with a letter behind it.
    for (const auto& c : std::vector<Case>{
             {{}, true, std::nullopt, std::nullopt},
             {{"--qr", "ruvadi-qr-check", "--back-key", "20"}, true, "ruvadi-qr-check", 20},
             {{"--qr", "with spaces \xC3\xA9"}, true, "with spaces \xC3\xA9", std::nullopt},
             {{"--back-key", "1"}, true, std::nullopt, 1},
             {{"--back-key", "1000000000"}, true, std::nullopt, 1'000'000'000},
             {{"--qr", ""}, false, std::nullopt, std::nullopt},
             {{"--qr"}, false, std::nullopt, std::nullopt},
             {{"--back-key", "0"}, false, std::nullopt, std::nullopt},
             {{"--back-key", "-3"}, false, std::nullopt, std::nullopt},
             {{"--back-key", "1000000001"}, false, std::nullopt, std::nullopt},
             {{"--back-key", "20x"}, false, std::nullopt, std::nullopt},
             {{"--back-key", ""}, false, std::nullopt, std::nullopt},
             {{"--back-key"}, false, std::nullopt, std::nullopt},
         })
    {
        const auto options = CommandLine::Parse(c.Args, AppOptions::BuildKind::Development);
        ASSERT_EQ(options.HasValue(), c.Ok) << (c.Args.size() > 1 ? c.Args[1] : "");
        if (!c.Ok)
        {
            EXPECT_FALSE(options.Error().Message.empty());
            continue;
        }
        EXPECT_EQ(options->Qr, c.Qr);
        // For the rows with --qr alone this must be unset, which shows that a code to read does
        // not also press the back key.
        EXPECT_EQ(options->BackKeyFrame, c.BackKeyFrame);
    }
}

// The command line looks at a link for one thing, that it is there. Its form is not judged here,
// so a malformed one must come through unchanged.
TEST(ParseOptions, TheDeepLinkIsKeptAsGivenAndAnEmptyOneRefused)
{
    struct Case
    {
        std::vector<std::string_view> Args;
        bool Ok;
        std::optional<std::string> DeepLink;
    };
    for (const auto& c : std::vector<Case>{
             {{}, true, std::nullopt},
             {{"--deep-link", "ruvadi://action=OPEN_SHOP;id="}, true, "ruvadi://action=OPEN_SHOP;id="},
             // Outside input: whatever it holds is the deep-link system's to refuse, not the command line's.
             {{"--deep-link", "not a link \xC3\xA9;=;"}, true, "not a link \xC3\xA9;=;"},
             {{"--deep-link", ""}, false, std::nullopt},
             {{"--deep-link"}, false, std::nullopt},
         })
    {
        const auto options = CommandLine::Parse(c.Args, AppOptions::BuildKind::Development);
        ASSERT_EQ(options.HasValue(), c.Ok) << (c.Args.size() > 1 ? c.Args[1] : "");
        if (!c.Ok)
        {
            // The message has to name the option both when its value is empty and when it is
            // missing.
            EXPECT_NE(options.Error().Message.find("--deep-link"), std::string::npos);
            continue;
        }
        EXPECT_EQ(options->DeepLink, c.DeepLink);
    }
}

// "random" is the one word that --alias takes. A name that a player might choose is refused, so an
// alias cannot be set from the command line this way.
TEST(ParseOptions, TheAliasRoadTakesOnlyARandomDraw)
{
    // A row is a pair of the words and whether they are taken. No row is empty, so args.back()
    // always has a word to print: the value, or the option when the value is missing.
    for (const auto& [args, ok] : std::vector<std::pair<std::vector<std::string_view>, bool>>{
             {{"--alias", "random"}, true}, {{"--alias", "Nightingale"}, false}, {{"--alias"}, false}})
    {
        const auto options = CommandLine::Parse(args, AppOptions::BuildKind::Development);
        ASSERT_EQ(options.HasValue(), ok) << args.back();
        if (ok)
            EXPECT_EQ(options->Alias, "random");
        else
            EXPECT_NE(options.Error().Message.find("--alias"), std::string::npos);
    }
}

// The cases of the developer panels and of the size for the post effects. A refused row's
// DevPanels and PostFx are not read.
struct PanelOptionsCase
{
    const char* Name;
    std::vector<std::string_view> Args;
    bool Ok;
    bool DevPanels;
    // The two values of --dump-post-fx in the order typed, so 1800 and 900 may not be swapped.
    std::optional<std::pair<int, int>> PostFx;
};
class ParsePanelOptions : public testing::TestWithParam<PanelOptionsCase>
{
};

// Each accepted row checks both fields, so asking for the panels must leave the size unset and the
// other way round.
TEST_P(ParsePanelOptions, AcceptsThePanelsAndThePostFxSizeAndRejectsBadSizes)
{
    const auto options = CommandLine::Parse(GetParam().Args);
    ASSERT_EQ(options.HasValue(), GetParam().Ok);
    if (!options)
        return;
    EXPECT_EQ(options->DevPanels, GetParam().DevPanels);
    EXPECT_EQ(options->DumpPostFx, GetParam().PostFx);
}
// The option takes exactly two words, each from 1 to 8192. With one word missing it is refused,
// and the second is not guessed from the first. In the "PostFx" row --frames comes right after the
// two sizes and must still be read as an option.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParsePanelOptions,
    testing::Values(
        PanelOptionsCase{"Defaults", {}, true, false, std::nullopt},
        PanelOptionsCase{"Panels", {"--dev-panels"}, true, true, std::nullopt},
        PanelOptionsCase{
            "PostFx", {"--dump-post-fx", "1800", "900", "--frames", "3"}, true, false, std::make_pair(1800, 900)},
        PanelOptionsCase{"PostFxOneValue", {"--dump-post-fx", "1800"}, false, false, std::nullopt},
        PanelOptionsCase{"PostFxZero", {"--dump-post-fx", "0", "10"}, false, false, std::nullopt},
        PanelOptionsCase{"PostFxTooLarge", {"--dump-post-fx", "8193", "10"}, false, false, std::nullopt},
        PanelOptionsCase{"PostFxWords", {"--dump-post-fx", "wide", "tall"}, false, false, std::nullopt}),
    [](const auto& info) { return std::string(info.param.Name); });

// The cases of --test-scene. A refused row's Scene is not read.
struct TestSceneCase
{
    const char* Name;
    std::vector<std::string_view> Args;
    bool Ok;
    std::string Scene;
};
class ParseTestScene : public testing::TestWithParam<TestSceneCase>
{
};

// The accepted words are viewer, navigation, cloth, blendshapes and vfx, in small letters.
TEST_P(ParseTestScene, AcceptsTheFourScenesAndRejectsAnyOther)
{
    const auto options = CommandLine::Parse(GetParam().Args);
    ASSERT_EQ(options.HasValue(), GetParam().Ok);
    if (!options)
    {
        // The refused rows have no other option on the line, so the message must name
        // --test-scene, whether the word is unknown or missing.
        EXPECT_NE(options.Error().Message.find("--test-scene"), std::string::npos);
        return;
    }
    EXPECT_EQ(options->TestScene, GetParam().Scene);
}
// Two of the accepted rows have --login before the scene and one has it behind, so the place on
// the line does not count. "Cloth" with a capital is refused, although "cloth" is a scene.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseTestScene,
    testing::Values(TestSceneCase{"Defaults", {}, true, ""},
                    TestSceneCase{"Viewer", {"--test-scene", "viewer"}, true, "viewer"},
                    TestSceneCase{"Navigation", {"--test-scene", "navigation", "--login", "none"}, true, "navigation"},
                    TestSceneCase{"Cloth", {"--login", "none", "--test-scene", "cloth"}, true, "cloth"},
                    TestSceneCase{"Blendshapes", {"--test-scene", "blendshapes"}, true, "blendshapes"},
                    TestSceneCase{"Vfx", {"--login", "none", "--test-scene", "vfx"}, true, "vfx"},
                    TestSceneCase{"Unknown", {"--test-scene", "forest"}, false, ""},
                    TestSceneCase{"UpperCase", {"--test-scene", "Cloth"}, false, ""},
                    TestSceneCase{"Missing", {"--test-scene"}, false, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// A good value for each option of the table; an option added to the table without one here fails below.
const std::map<std::string_view, std::vector<std::string_view>>& SampleValues()
{
    // The values given to an option when a test needs it to be right. A flag has an empty list, an
    // option with two values has both, and one whose value may be left out has that value. The
    // tests add the needed options themselves, so a row lists the option's own values and nothing
    // else. The values are literals, so the views stay valid.
    static const std::map<std::string_view, std::vector<std::string_view>> s_values = {
        {"--frames", {"5"}},
        {"--dt", {"0.5"}},
        {"--data-dir", {"/tmp/r"}},
        {"--plugin-dir", {"/tmp/p"}},
        {"--login", {"guest"}},
        {"--link", {"google"}},
        {"--scenario", {"outage"}},
        {"--play-seconds", {"20"}},
        {"--map-view", {"top"}},
        {"--tap-map-entity", {"nearest"}},
        {"--walk-to", {"spawn-300"}},
        {"--anim-kit", {"Brawler"}},
        {"--loadout", {"Vexa,Mirel"}},
        {"--enemy-preview", {"1"}},
        {"--debug-combat", {"PlayerAvatar,Mirel"}},
        {"--supply-drop", {}},
        {"--stridelink-probe", {}},
        {"--stridelink", {"enable"}},
        {"--fitness", {"daily", "7"}},
        {"--breadcrumbs", {"120"}},
        {"--contribute", {"5"}},
        {"--faction-rooms", {"attacking"}},
        {"--dump", {"roster"}},
        {"--editor", {}},
        {"--map-transition", {}},
        {"--anim-demo", {}},
        {"--anim-events-demo", {}},
        {"--actor-demo", {}},
        {"--ar-reveal", {"Mirel"}},
        {"--contact-screen", {"permission-thai"}},
        {"--crossgame-screen", {"confirm-thai"}},
        {"--ar-room", {"open"}},
        {"--ar-upload", {"capture.bin"}},
        {"--chunks", {"3"}},
        {"--ar-capable", {"false"}},
        {"--tween-demo", {}},
        {"--vfx-demo", {}},
        {"--input", {"steps.txt"}},
        {"--screen", {"640x480"}},
        {"--ui-sample", {}},
        {"--dialogue-sample", {}},
        {"--choices-sample", {}},
        {"--avatar-sample", {}},
        {"--tile-sample", {}},
        {"--controls-sample", {"buttons"}},
        {"--screenshot", {"shot.png"}},
        {"--screenshot-frame", {"3"}},
        {"--screenshot-on", {"cutscene cine_Stage: panel"}},
        {"--screenshot-after", {"18"}},
        {"--ui-dump", {"screen.jsonl"}},
        {"--camera-image", {"still.png"}},
        {"--support-faq", {}},
        {"--delete-ticket", {}},
        {"--pool-draws", {"7", "4"}},
        {"--pool-fight", {"7"}},
        {"--quest", {"FixtureQuest"}},
        {"--switch-reality", {"Mirror"}},
        {"--reality-select", {"Mirror"}},
        {"--cinematic", {"cine_Fixture"}},
        {"--cutscene-log", {}},
        {"--cinematic-taps", {}},
        {"--cinematic-choice", {"1"}},
        {"--as-interruption", {}},
        {"--hour", {"18"}},
        {"--fight", {"FixtureFight"}},
        {"--combat-stage", {"Street"}},
        {"--fight-input", {"abilities"}},
        {"--encounter", {"spawn-30"}},
        {"--room-fight", {}},
        {"--qr", {"hello"}},
        {"--back-key", {"12"}},
        {"--deep-link", {"ruvadi://action=OPEN_MAP"}},
        {"--marketing-link", {"notification://dl_action=open_news,id=12"}},
        {"--newsfeed-read", {"inapp-0001-weekend"}},
        {"--notification-opened", {"reminder_24h"}},
        {"--inbox", {"collect"}},
        {"--team-up", {"join"}},
        {"--friends", {"list"}},
        {"--alias", {"random"}},
        {"--profile", {"edit"}},
        {"--codename", {"Nightingale"}},
        {"--preset", {"2"}},
        {"--avatar-edit", {}},
        {"--contact-import", {"deny"}},
        {"--crossgame", {"friend"}},
        {"--contact-refresh", {}},
        {"--contact-settings", {}},
        {"--craft", {"VexaJacket"}},
        {"--training", {"Vexa:Node1:0"}},
        {"--char-info", {"Vexa"}},
        {"--screens", {"store,vault!,pop"}},
        {"--roster-search", {"ga"}},
        {"--vault", {"use:Tonic"}},
        {"--store", {"buy:Main:Beacon:2"}},
        {"--store-catalog", {}},
        {"--buy-sku", {"sku_small,sku_blocked"}},
        {"--quest-tracker", {"complete:FixtureQuest,claim:FixtureQuest"}},
        {"--missions", {"start:1:Vexa+Torrin,claim:1"}},
        {"--store-screens", {"open:sku_starter,buy,tab:Credits,close"}},
        {"--rift-shots", {"hit,miss:RRSC_Spread"}},
        {"--incident", {"inc-40"}},
        {"--incident-hero", {"Torrin"}},
        {"--incident-panels", {}},
        {"--ring-taps", {"early"}},
        {"--ring-match", {"RM_Fixture"}},
        {"--roster-tab", {"gear"}},
        {"--char-info", {"Vexa"}},
        {"--alias", {"random"}},
        {"--text", {"UI.sample.keys|n=3|u=3"}},
        {"--culture", {"de-DE"}},
        {"--device-language", {"thai"}},
        {"--text-sample", {}},
        {"--element-demo", {}},
        {"--tutorial-busy", {}},
        {"--tutorial-sample", {"Welcome"}},
        {"--onboarding", {}},
        {"--campaign", {"Story:1"}},
        {"--ui-binding-demo", {}},
        {"--popup-sample", {"message"}},
        {"--reward-sample", {"3"}},
        {"--collect-keys", {}},
        {"--toggle-email", {}},
        {"--tap-toast", {}},
        {"--roster-craft", {}},
        {"--sound-log", {}},
        {"--music-volume", {"0.4"}},
        {"--open-keys", {}},
        {"--download-all", {}},
        {"--download-assets", {}},
        {"--content-fault", {"stall"}},
        {"--dev-panels", {}},
        {"--delete-account", {}},
        {"--delete-path", {"email"}},
        {"--social-calls", {"offline"}},
        {"--shared-login", {}},
        {"--shared-new-player", {}},
        {"--dump-post-fx", {"64", "32"}},
        {"--test-scene", {"cloth"}},
        {"--help", {}},
    };
    // Handed out by reference to a map that is built on the first call and then kept. The helpers
    // hold references to its lists while they call each other, which a copy per call would not
    // allow.
    return s_values;
}

// --training is HERO or HERO:NODE:TIER. It also fills CharInfo with the hero, so one option both
// opens the hero's screen and says what to train there.
TEST(TrainingOption, OpensTheCharacterInfoScreenOfItsHeroAndReadsTheTier)
{
    const auto tier = CommandLine::Parse(std::vector<std::string_view>{"--training", "Vexa:Node1:2"},
                                         AppOptions::BuildKind::Development);
    ASSERT_TRUE(tier) << tier.Error().Message;
    // The training is an optional inside the options, so it has to be checked apart from the parse
    // before its fields are read.
    ASSERT_TRUE(tier->Training);
    EXPECT_EQ(tier->Training->Hero, "Vexa");
    EXPECT_EQ(tier->Training->Node, "Node1");
    EXPECT_EQ(tier->Training->Tier, 2);
    EXPECT_EQ(tier->CharInfo, "Vexa");
    // The short form names a hero and no node. Training is still set then, with an empty node, so
    // code that reads it must look at Node before it uses the tier.
    const auto heroOnly =
        CommandLine::Parse(std::vector<std::string_view>{"--training", "Torrin"}, AppOptions::BuildKind::Development);
    ASSERT_TRUE(heroOnly);
    EXPECT_TRUE(heroOnly->Training->Node.empty());
    EXPECT_EQ(heroOnly->CharInfo, "Torrin");
}

// The mode is an optional value: without one it is "network". The parser has to tell from the next
// word whether it is the mode or another option.
TEST(AppOptions, SocialCallsTakesItsModeOnlyWhenOneFollows)
{
    struct Case
    {
        std::vector<std::string_view> Args;
        bool Ok;
        std::string Mode;
    };
    // In "--social-calls --frames 5" the next word is an option, so the mode falls back to
    // "network" and --frames still gets its 5. "lan" is no option either, but it is taken for a
    // mode and refused, not passed over. The last row gives the option twice, which is refused
    // even though the second time has no value.
    for (const auto& [args, ok, mode] :
         {Case{{}, true, ""}, Case{{"--social-calls"}, true, "network"},
          Case{{"--social-calls", "--frames", "5"}, true, "network"},
          Case{{"--social-calls", "offline"}, true, "offline"}, Case{{"--social-calls", "network"}, true, "network"},
          Case{{"--social-calls", "lan"}, false, ""}, Case{{"--social-calls", "offline", "--social-calls"}, false, ""}})
    {
        const auto parsed = CommandLine::Parse(args, AppOptions::BuildKind::Development);
        // The first row has no words, and calling back() on an empty vector is undefined, hence
        // the check before the print.
        ASSERT_EQ(static_cast<bool>(parsed), ok) << (args.empty() ? "" : args.back());
        if (ok)
            EXPECT_EQ(parsed->SocialCalls, mode);
    }
}

// Contact import
TEST(AppOptions, ContactImportTakesTheScriptedPlayersChoiceOnlyWhenOneFollows)
{
    // Choice is the word the scripted player answers with, and Refresh belongs to
    // --contact-refresh, which is checked here because it can come right after the import.
    struct Case
    {
        std::vector<std::string_view> Args;
        bool Ok;
        std::optional<std::string> Choice;
        bool Refresh;
    };
    // Without a word the choice is "accept". "--contact-refresh" after the import is an option and
    // not a choice, so both fields are set. Given alone, the refresh must leave the choice unset,
    // so it does not start an import. "allow" sounds right but is not among the words, and it is
    // refused.
    for (const auto& [args, ok, choice, refresh] :
         {Case{{}, true, std::nullopt, false}, Case{{"--contact-import"}, true, "accept", false},
          Case{{"--contact-import", "--contact-refresh"}, true, "accept", true},
          Case{{"--contact-import", "decline"}, true, "decline", false},
          Case{{"--contact-import", "deny"}, true, "deny", false},
          Case{{"--contact-refresh"}, true, std::nullopt, true},
          Case{{"--contact-import", "allow"}, false, std::nullopt, false}})
    {
        const auto parsed = CommandLine::Parse(args, AppOptions::BuildKind::Development);
        ASSERT_EQ(static_cast<bool>(parsed), ok) << (args.empty() ? "" : args.back());
        if (!ok)
        {
            // The one refused row is about the choice, so the message has to name the import.
            EXPECT_NE(parsed.Error().Message.find("--contact-import"), std::string::npos);
            continue;
        }
        EXPECT_EQ(parsed->ContactImport, choice);
        EXPECT_EQ(parsed->ContactRefresh, refresh);
    }
}

// The row of that option.
AppOptions::Option Row(std::string_view name)
{
    // Looks a row up by its exact name in the parser's own table, so the tests below follow the
    // table when it changes.
    const auto table = CommandLine::Options();
    const auto row = std::find_if(table.begin(), table.end(),
                                  [name](const AppOptions::Option& option) { return option.Name == name; });
    // EXPECT and not ASSERT, because gtest's ASSERT returns without a value and so does not
    // compile in a function that has to return one. The failure is recorded and the caller gets a
    // default row to go on with.
    EXPECT_NE(row, table.end()) << name;
    return row != table.end() ? *row : AppOptions::Option{};
}

// The options a row needs, as its Needs lists them.
std::vector<std::string_view> NeededOptions(const AppOptions::Option& option)
{
    // Needs is one text with the option names separated by blanks. Each name is looked up again,
    // so a misspelt one is reported here and left out of the result.
    std::vector<std::string_view> names;
    // The stream wants a string of its own, so the text is copied. The word read from it changes
    // on each turn, and a view into it would not last beyond the loop.
    std::istringstream words{std::string(option.Needs)};
    for (std::string word; words >> word;)
    {
        const auto table = CommandLine::Options();
        const auto row = std::find_if(table.begin(), table.end(),
                                      [&word](const AppOptions::Option& other) { return other.Name == word; });
        if (row != table.end())
            names.push_back(row->Name); // a view into the table, which outlives the words
        else
            ADD_FAILURE() << option.Name << " needs " << word << ", which is no option of the command line";
    }
    return names;
}

// The first option a row needs with its sample values, after what that one needs in turn; nothing for a row that
// needs none.
std::vector<std::string_view> NeededFirst(const AppOptions::Option& option)
{
    // Builds the words that have to stand before an option for it to be taken. For --supply-drop,
    // which needs --tap-map-entity, that is "--tap-map-entity nearest".
    const auto needed = NeededOptions(option);
    if (needed.empty())
        return {};
    // Goes down to the option that needs nothing before it adds anything, so the deepest need
    // comes first on the line. It follows just the first name of each row, which is enough because
    // one of the needed options will do. Two options that needed each other would make it call
    // itself without end.
    std::vector<std::string_view> args = NeededFirst(Row(needed.front()));
    args.push_back(needed.front());
    // The value comes right behind its option's name. at() throws for a name without a sample,
    // which fails the test instead of leaving the value out.
    const auto& values = SampleValues().at(needed.front());
    args.insert(args.end(), values.begin(), values.end());
    return args;
}

// An option that does its work only in another's is refused at parse time when it comes without any of them, and the
// refusal names each; with any one of them it is taken. The sample values make the options given.
TEST(OptionTable, AnOptionWithoutTheOptionsItNeedsIsRefusedNamingThem)
{
    // Counts the rows that were really tested. The loop skips those that need nothing, so if the
    // table lost its needs the test would otherwise pass without checking anything.
    int needing = 0;
    for (const auto& option : CommandLine::Options())
    {
        const auto needed = NeededOptions(option);
        if (needed.empty())
            continue;
        ++needing;
        SCOPED_TRACE(std::string(option.Name));
        // The option with good values and nothing else, so that the missing need is the one thing
        // wrong with the line.
        std::vector<std::string_view> alone{option.Name};
        const auto& values = SampleValues().at(option.Name);
        alone.insert(alone.end(), values.begin(), values.end());
        const auto refused = CommandLine::Parse(alone, AppOptions::BuildKind::Development);
        ASSERT_FALSE(refused);
        // rfind with a start of 0 can match at the very beginning or not at all, so this asks
        // whether the message starts with the option's name and " needs ".
        EXPECT_EQ(refused.Error().Message.rfind(std::string(option.Name) + " needs ", 0), 0u)
            << refused.Error().Message;
        // For a row with two names, such as --screenshot-frame with --screenshot and --ui-dump,
        // the message has to mention both, and the option is then tried with one and with the
        // other.
        for (const auto name : needed)
        {
            EXPECT_NE(refused.Error().Message.find(name), std::string::npos) << refused.Error().Message;
            EXPECT_NE(name, option.Name) << "an option that needs itself";
            // The line is put together from the back: the needed option and its values, then the
            // option under test. What the needed option itself requires goes in front of both
            // further down.
            std::vector<std::string_view> with{name};
            const auto& neededValues = SampleValues().at(name);
            with.insert(with.end(), neededValues.begin(), neededValues.end());
            with.insert(with.end(), alone.begin(), alone.end());
            // What the needed option needs comes first in turn (--screenshot-on before --screenshot-after needs
            // --screenshot).
            const auto before = NeededFirst(Row(name));
            // Put at the front and not at the end, to keep the deepest need first. The list is
            // empty when the needed option stands on its own.
            with.insert(with.begin(), before.begin(), before.end());
            // One of the names must be enough. If the parser wanted all of them, a row with two
            // would fail here.
            const auto taken = CommandLine::Parse(with, AppOptions::BuildKind::Development);
            EXPECT_TRUE(taken) << name << ": " << (taken ? "" : taken.Error().Message);
        }
    }
    // Checked after the loop, when the count is complete.
    EXPECT_GT(needing, 0) << "no row needs another: the refusal is untested";
}

TEST(ParseOptions, AnOptionThatNeedsAnotherIsRefusedWhateverComesWithItButHelp)
{
    // The expected refusal is a plain C string, and an empty one marks a line that must be taken.
    struct Case
    {
        std::vector<std::string_view> Args;
        const char* Refusal; // empty: taken
    };
    // Another option on the line does not stand in for the missing one: --faction-rooms does
    // nothing for --supply-drop. The needed option may come after the one that needs it, as the
    // third row shows. When two options lack theirs, the one typed first is named. With --help on
    // the line nothing is refused, since the run will just print the help.
    for (const auto& [args, refusal] : {
             Case{{"--supply-drop"}, "--supply-drop needs --tap-map-entity"},
             Case{{"--supply-drop", "--faction-rooms", "attacking"}, "--supply-drop needs --tap-map-entity"},
             Case{{"--supply-drop", "--tap-map-entity", "base-50"}, ""},
             Case{{"--screenshot-frame", "3"}, "--screenshot-frame needs --screenshot or --ui-dump"},
             Case{{"--ui-dump", "d.jsonl", "--screenshot-frame", "3"}, ""},
             // The first option of the command line that lacks what it needs is the one named.
             Case{{"--room-fight", "--supply-drop"}, "--room-fight needs --faction-rooms"},
             Case{{"--supply-drop", "--help"}, ""},
         })
    {
        const auto parsed = CommandLine::Parse(args, AppOptions::BuildKind::Development);
        SCOPED_TRACE(args.front());
        // Reads the first character of the C string, and a terminator there means that no refusal
        // is expected.
        if (*refusal == '\0')
        {
            EXPECT_TRUE(parsed) << parsed.Error().Message;
            continue;
        }
        ASSERT_FALSE(parsed);
        // The whole message, not a part of it, so the word "or" between two needed options is
        // checked as well.
        EXPECT_EQ(parsed.Error().Message, refusal);
    }
}

// Walks the parser's table and holds each row to the same rules: it has a sample, it parses, it is
// refused when cut short and the help shows it.
TEST(OptionTable, EveryRowParsesWithItsValuesAndIsDocumented)
{
    const auto usage = CommandLine::Usage();
    for (const auto& option : CommandLine::Options())
    {
        SCOPED_TRACE(std::string(option.Name));
        const auto sample = SampleValues().find(option.Name);
        // Ends the test at the first option without a sample, so the rows behind it are not looked
        // at until one is added to SampleValues().
        ASSERT_NE(sample, SampleValues().end()) << "no sample value for the option";
        // The number of samples must match the values that the row says it takes. For --fitness
        // that is two, "daily" and "7". An option with an optional value is marked by a special
        // arity and has one sample.
        ASSERT_EQ(sample->second.size(),
                  option.Arity == AppOptions::kOptionalValue ? 1u : static_cast<std::size_t>(option.Arity));
        // An option that needs another comes after the first it needs, with that one's sample values.
        std::vector<std::string_view> args = NeededFirst(option);
        // The option and its values go last on the line, behind what it needs. The cut below
        // depends on that.
        args.push_back(option.Name);
        args.insert(args.end(), sample->second.begin(), sample->second.end());
        const auto parsed = CommandLine::Parse(args, AppOptions::BuildKind::Development);
        EXPECT_TRUE(parsed) << (parsed ? "" : parsed.Error().Message);
        // Cut off before its last value, a row with values is an error that names it.
        if (option.Arity > 0)
        {
            // Takes the last word off the line, which is the option's last value because it was
            // put there last: "--fitness daily 7" becomes "--fitness daily". The needed options in
            // front stay whole, so they cannot be the cause of the refusal.
            args.pop_back();
            const auto cut = CommandLine::Parse(args, AppOptions::BuildKind::Development);
            ASSERT_FALSE(cut);
            EXPECT_NE(cut.Error().Message.find(option.Name), std::string::npos) << cut.Error().Message;
        }
        EXPECT_FALSE(option.Help.empty());
        // The name is searched with the line break and indent before it and a blank behind it.
        // Without the blank, --screen would be found in the line of --screens or --screenshot.
        EXPECT_NE(usage.find("\n  " + std::string(option.Name) + " "), std::string::npos)
            << "--help does not list it at the start of a line";
        if (!option.Alias.empty())
        {
            // The alias is given alone, with no value and no needed option. A row that has an
            // alias therefore has to be one that parses that way.
            EXPECT_TRUE(
                CommandLine::Parse(std::vector<std::string_view>{option.Alias}, AppOptions::BuildKind::Development));
        }
    }
}

// The reverse of the test above: not just that the help shows a row, but that it shows it once and
// with the row's own values and words.
TEST(OptionTable, HelpListsEachRowOnceWithItsValuesAndHelp)
{
    const auto usage = CommandLine::Usage();
    // Collects the names as the loop goes, for two uses: to find a row that is there twice, and to
    // look for samples without a row at the end.
    std::set<std::string_view> names;
    for (const auto& option : CommandLine::Options())
    {
        // insert() tells in its second value whether the name was new. False means that an earlier
        // row has the same name.
        EXPECT_TRUE(names.insert(option.Name).second) << "two rows for " << option.Name;
        const auto at = usage.find("\n  " + std::string(option.Name) + " ");
        ASSERT_NE(at, std::string::npos) << option.Name;
        // Searches again from one character past the first match, so it can find only a second
        // one.
        EXPECT_EQ(usage.find("\n  " + std::string(option.Name) + " ", at + 1), std::string::npos) << option.Name;
        // Cuts out the option's line without its line breaks. With the first break at 10 and the
        // next at 50, it takes 39 characters from 11 on, up to and including 49. If there is no
        // further break, the length is too large and substr stops at the end of the text.
        const auto line = usage.substr(at + 1, usage.find('\n', at + 1) - at - 1);
        if (!option.Values.empty())
        {
            // The values must follow the name after one blank, so a line that mentions them later
            // on does not count.
            EXPECT_NE(line.find(std::string(option.Name) + " " + std::string(option.Values)), std::string::npos)
                << line;
        }
        // A help text may have several lines, and the first is the one that stands beside the
        // option's name. For a text with no break, find returns npos and substr takes all of it.
        const auto firstHelpLine = option.Help.substr(0, option.Help.find('\n'));
        EXPECT_NE(line.find(firstHelpLine), std::string::npos) << line;
    }
    // A sample left for an option the table no longer has is stale.
    for (const auto& [name, values] : SampleValues())
        EXPECT_TRUE(names.contains(name)) << name << " is no row of the table";
}

// --help lists the options by group: after a blank line, each group's heading in the order of the groups ("general"
// first, the road areas in the folder order, "samples" last), and below it that group's rows and no other's.
TEST(OptionTable, HelpListsEachGroupsRowsUnderItsHeading)
{
    // Works in two passes. The first finds where each heading starts, and the second checks each
    // option against the heading above it and the one below, which can be known only once the
    // first is done.
    const auto usage = CommandLine::Usage();
    const auto groups = CommandLine::Groups();
    // Fixes the very start of the help, so the general group has to come first and --frames has to
    // be its first row.
    EXPECT_TRUE(usage.starts_with("usage: ruvadi [OPTION]...\n\ngeneral:\n  --frames N ")) << usage.substr(0, 80);
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups.back().Heading, "samples");
    // The place of each heading in the text, by the number of its group. A missing heading ends
    // the test, so the list is complete when the second pass indexes it.
    std::vector<std::size_t> headings;
    for (const auto& group : groups)
    {
        SCOPED_TRACE(std::string(group.Heading));
        EXPECT_FALSE(group.Options.empty());
        // The two line breaks before the heading are the end of the line above and the blank line,
        // so a heading that follows directly on an option is not found.
        const auto at = usage.find("\n\n" + std::string(group.Heading) + ":\n");
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(usage.find("\n\n" + std::string(group.Heading) + ":\n", at + 1), std::string::npos);
        if (!headings.empty())
        {
            // The place must be further on than the heading before, which keeps the help in the
            // order of Groups().
            EXPECT_GT(at, headings.back()) << "out of the groups' order";
        }
        headings.push_back(at);
    }
    for (std::size_t g = 0; g < groups.size(); ++g)
    {
        // The last group has no heading after it, so its part runs to the end of the text.
        const auto next = g + 1 < groups.size() ? headings[g + 1] : usage.size();
        for (const auto& option : groups[g].Options)
        {
            // If a name is not in the help at all, find returns the largest possible number, which
            // fails the upper limit and so is reported here too.
            const auto at = usage.find("\n  " + std::string(option.Name) + " ");
            EXPECT_TRUE(at > headings[g] && at < next) << option.Name << " is not under " << groups[g].Heading;
        }
    }
}

// Names are matched whole. "--frame" is not completed to --frames, "--HELP" is not --help, and a
// word without dashes or an empty one is an unknown option and not a file name or a blank to skip.
TEST(OptionTable, AnOptionOutsideTheTableIsRejectedByName)
{
    for (const std::string_view arg : {"--frame", "-x", "frames", "--HELP", ""})
    {
        const auto parsed = CommandLine::Parse(std::vector<std::string_view>{arg}, AppOptions::BuildKind::Development);
        ASSERT_FALSE(parsed) << arg;
        EXPECT_EQ(parsed.Error().Message, "unknown option '" + std::string(arg) + "'");
    }
}

// The refusals of the command line, each with its exact message: an error names what is wrong and quotes a value
// escaped and cut, so that no value can command the terminal or fill the screen with itself.
struct RefusalCase
{
    // Shown as the test's name, for both of the tests that run over this table.
    const char* Name;
    // Owning strings and not views, because some rows build their text at run time, such as
    // std::string(65, 'a'). A view of that would point at freed memory before the test ran.
    std::vector<std::string> Args;
    std::string Message;
    // Development unless a row says otherwise, so that an option which needs such a build is
    // refused for the fault under test and not for the build.
    AppOptions::BuildKind Kind = AppOptions::BuildKind::Development;
};

class CommandLineRefusals : public testing::TestWithParam<RefusalCase>
{
};

// Checks two things: the exact text, and that whatever was typed, the message holds nothing but
// printable characters.
TEST_P(CommandLineRefusals, NameTheFaultAndQuoteTheValueSafely)
{
    const auto& c = GetParam();
    // Views of the strings in the case, which gtest keeps while the test runs. They come from c, a
    // reference to that case, and not from a copy that could go away first.
    const std::vector<std::string_view> args(c.Args.begin(), c.Args.end());
    const auto parsed = CommandLine::Parse(args, c.Kind);
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.Error().Message, c.Message);
    for (const char byte : parsed.Error().Message)
    {
        // Made unsigned before it is compared, because plain char may be signed. The byte 0xff
        // would then be -1, and the printed code would be negative.
        const auto code = static_cast<unsigned char>(byte);
        // From the blank at 0x20 to '~' at 0x7e. This shuts out the escape byte, line breaks, 0x7f
        // and bytes from 0x80 on, so text in UTF-8 has to be escaped as well.
        EXPECT_TRUE(code >= 0x20 && code < 0x7f) << "byte " << static_cast<int>(code) << " in the message";
    }
}

// What main prints for each: the fault on one line, then the pointer to the help (never the whole help).
TEST_P(CommandLineRefusals, PrintTheFaultOnOneLineAndPointToTheHelp)
{
    const auto& c = GetParam();
    const std::vector<std::string_view> args(c.Args.begin(), c.Args.end());
    const auto parsed = CommandLine::Parse(args, c.Kind);
    ASSERT_FALSE(parsed);
    // main prints the first of these lines as an error and the rest as ordinary lines, so the
    // order of the two counts and there has to be a first one.
    const auto lines = CommandLine::RefusalLines(parsed.Error().Message);
    // No word of the options' list may appear here, just the message behind the program's name and
    // the hint.
    EXPECT_EQ(lines, (std::vector<std::string>{"ruvadi: " + c.Message, "try 'ruvadi --help'"}));
    for (const auto& line : lines)
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
}

// The part of the login's refusal that comes before the quoted value, shared by the rows below. A
// new login word changes it in one place.
const std::string kWordsOfLogin = "--login is developer, guest, google, facebook, kidsafe or none, not ";
// A long value (the size of a pasted file) and its echo: its first 256 bytes and its length.
const std::string kLongValue(131'000, 'g');
// A long value is quoted by its first 256 bytes, three dots and its full length, so 131000 bytes
// come back as 256 and a short note.
const std::string kLongEcho = std::string(256, 'g') + "... (131000 bytes)";
// 1273 bytes, the longest text that --qr takes. The table below adds one more byte for the
// refusal, and the last test gives exactly this.
const std::string kFullestQrText(1273, 'q');
// Ends with the opening quote, so a row adds the value and the closing quote.
const std::string kTrainingNeeds = "--training needs HERO or HERO:NODE:TIER (keys of 1 to 64 letters, digits or '_', a "
                                   "tier of 0 to 63), not '";
// Ends with an open bracket. A row goes on with the reason and its step, closes the bracket and
// quotes the whole list, as in "step 2 is empty), not 'map,'".
const std::string kScreensNeed =
    "--screens needs steps separated by commas, each a screen id, an id and '!', 'pop' or 'tap:' and an object's "
    "name (";

// Steps are counted from 1 in the messages. Limits are tested one past their end: tier 64 where 63
// is the last, 65 bytes of a key where 64 fit, 41 bytes of a search where 40 fit. Bytes outside
// printable ASCII are quoted as \x and two hex digits, so an escape byte reads \x1b. A long word
// is cut after 256 bytes, while a path or a text for --qr that is too long is told by its size
// alone. An option with a value is refused the second time even if the value is the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRefusals,
    testing::Values(
        RefusalCase{"DtZero", {"--dt", "0"}, "--dt needs seconds above 0 and at most 10, not '0'"},
        RefusalCase{"FightTwice", {"--fight", "A", "--fight", "B"}, "--fight is given twice; it takes one value"},
        RefusalCase{
            "DataDirTwice", {"--data-dir", "x", "--data-dir", "y"}, "--data-dir is given twice; it takes one value"},
        RefusalCase{
            "SameLoginTwice", {"--login", "guest", "--login", "guest"}, "--login is given twice; it takes one value"},
        RefusalCase{"PoolDrawsTwice",
                    {"--pool-draws", "1", "2", "--pool-draws", "3", "4"},
                    "--pool-draws is given twice; it takes one value"},
        RefusalCase{"PoolDrawsPastTheBound",
                    {"--pool-draws", "1", "99999999999"},
                    "--pool-draws prints at most 1000000 draws, not 99999999999"},
        RefusalCase{"ScreensEmpty", {"--screens", ""}, kScreensNeed + "step 1 is empty), not ''"},
        RefusalCase{"TrainingTierNotANumber", {"--training", "Vexa:Node1:x"}, kTrainingNeeds + "Vexa:Node1:x'"},
        RefusalCase{"TrainingNodeWithoutTier", {"--training", "Vexa:Node1"}, kTrainingNeeds + "Vexa:Node1'"},
        RefusalCase{"TrainingTierOutOfRange", {"--training", "Vexa:Node1:64"}, kTrainingNeeds + "Vexa:Node1:64'"},
        RefusalCase{"TrainingEmptyHero", {"--training", ":Node1:0"}, kTrainingNeeds + ":Node1:0'"},
        RefusalCase{"CharInfoEmpty",
                    {"--char-info", ""},
                    "--char-info needs a hero key of 1 to 64 letters, digits or '_', not ''"},
        RefusalCase{"CharInfoNotAKey",
                    {"--char-info", "Ve/xa"},
                    "--char-info needs a hero key of 1 to 64 letters, digits or '_', not 'Ve/xa'"},
        RefusalCase{"CharInfoTooLong",
                    {"--char-info", std::string(65, 'a')},
                    "--char-info needs a hero key of 1 to 64 letters, digits or '_', not '" + std::string(65, 'a') +
                        "'"},
        RefusalCase{"RosterSearchEmpty",
                    {"--roster-search", ""},
                    "--roster-search needs a text of 1 to 40 bytes without control characters, not ''"},
        RefusalCase{"RosterSearchControl",
                    {"--roster-search", "g\x1b[2Ja"},
                    "--roster-search needs a text of 1 to 40 bytes without control characters, not 'g\\x1b[2Ja'"},
        RefusalCase{"RosterSearchTooLong",
                    {"--roster-search", std::string(41, 'a')},
                    "--roster-search needs a text of 1 to 40 bytes without control characters, not '" +
                        std::string(41, 'a') + "'"},
        RefusalCase{
            "ScreensEmptyStep", {"--screens", "map,,store"}, kScreensNeed + "step 2 is empty), not 'map,,store'"},
        RefusalCase{"ScreensTrailingComma", {"--screens", "map,"}, kScreensNeed + "step 2 is empty), not 'map,'"},
        RefusalCase{"ScreensBangAlone",
                    {"--screens", "map,!"},
                    kScreensNeed + "step 2 has no screen id before its '!'), not 'map,!'"},
        RefusalCase{
            "ScreensPopWithBang", {"--screens", "pop!"}, kScreensNeed + "step 1: 'pop' takes no '!'), not 'pop!'"},
        RefusalCase{
            "ScreensTwoBangs", {"--screens", "map!!"}, kScreensNeed + "step 1 is not a screen id), not 'map!!'"},
        RefusalCase{
            "ScreensSpace", {"--screens", "map, store"}, kScreensNeed + "step 2 is not a screen id), not 'map, store'"},
        RefusalCase{"ScreensControlByte",
                    {"--screens", "map\x1b[2J"},
                    kScreensNeed + "step 1 is not a screen id), not 'map\\x1b[2J'"},
        RefusalCase{"ScreensLongId",
                    {"--screens", std::string(65, 's')},
                    kScreensNeed + "step 1 is a screen id of more than 64 bytes), not '" + std::string(65, 's') + "'"},
        RefusalCase{"InboxUnknownStep", {"--inbox", "read"}, "--inbox is collect, collect-full or news, not 'read'"},
        RefusalCase{"ScreensTapNothing",
                    {"--screens", "sandbox,tap:"},
                    kScreensNeed + "step 2 is not 'tap:' and an object's name), not 'sandbox,tap:'"},
        RefusalCase{"ScreensTapSpace",
                    {"--screens", "tap:a b"},
                    kScreensNeed + "step 1 is not 'tap:' and an object's name), not 'tap:a b'"},
        RefusalCase{"ScreensTapLongName",
                    {"--screens", "tap:" + std::string(65, 'b')},
                    kScreensNeed + "step 1 is not 'tap:' and an object's name), not 'tap:" + std::string(65, 'b') +
                        "'"},
        RefusalCase{
            "ScreensTwice", {"--screens", "map", "--screens", "store"}, "--screens is given twice; it takes one value"},
        RefusalCase{"QrTextNoCodeHolds",
                    {"--qr", kFullestQrText + "q"},
                    "--qr needs a text of at most 1273 bytes (the most a QR code holds at error correction H), not "
                    "one of 1274 bytes"},
        RefusalCase{"ScreenPastTheRenderersSide",
                    {"--screen", "8193x100"},
                    "--screen needs WIDTHxHEIGHT in pixels, each side from 1 to 8192 (the renderer's largest), not "
                    "'8193x100'"},
        RefusalCase{"PostFxPastTheRenderersSide",
                    {"--dump-post-fx", "8193", "1"},
                    "--dump-post-fx needs two pixel sizes of 1 to 8192, not '8193 1'"},
        // A terminal's title command (OSC 0) and its clearing, then a C1 CSI and a malformed byte.
        RefusalCase{"TerminalCommandInAWord",
                    {"--login", "\x1b]0;pwned\x07\x1b]0;\x07"},
                    kWordsOfLogin + "'\\x1b]0;pwned\\x07\\x1b]0;\\x07'"},
        RefusalCase{"C1ControlAndMalformedByte",
                    {"--scenario", "a\xc2\x9b"
                                   "2J\xff\xc3"},
                    "--scenario is outage, logout, ccs-offline, ccs-upgrade, ccs-garbage, no-prompt, toast, level-up, "
                    "settings-fail, store-fail, recentre, drive, base-clock-skew, start-combat-refused, "
                    "start-combat-down, resolve-down, heroic-choice-refused, heroic-choice-down, social-banned, "
                    "first-onboarding, ua-opt-out, ar-reject, gps-lost, stridelink-declined, newsfeed-status-9, "
                    "newsfeed-channel-3, under-age or slow-cinematic, "
                    "not "
                    "'a\\xc2\\x9b2J\\xff\\xc3'"},
        RefusalCase{"LineBreakInANumber",
                    {"--frames", "5\nE [app] forged"},
                    "--frames needs a whole number of 0 or more, not '5\\nE [app] forged'"},
        RefusalCase{"EscapeInAnUnknownOption", {"--\x1b[2J"}, "unknown option '--\\x1b[2J'"},
        RefusalCase{"LongWord", {"--login", kLongValue}, kWordsOfLogin + "'" + kLongEcho + "'"},
        RefusalCase{"LongNumber",
                    {"--frames", kLongValue},
                    std::string("--frames needs a whole number of 0 or more, not '") + kLongEcho + "'"},
        RefusalCase{"LongUnknownOption", {kLongValue}, std::string("unknown option '") + kLongEcho + "'"},
        // A path is no longer than the kernel takes, so no later message of the run quotes a pasted file.
        RefusalCase{"LongDataDir",
                    {"--data-dir", kLongValue},
                    "--data-dir needs a path of at most 4095 bytes, not one of 131000 bytes"},
        RefusalCase{"LongScreenshot",
                    {"--screenshot", std::string(4096, 's')},
                    "--screenshot needs a path of at most 4095 bytes, not one of 4096 bytes"},
        RefusalCase{"ScreenshotOnEmpty",
                    {"--screenshot", "a.png", "--screenshot-on", ""},
                    "--screenshot-on needs the text a printed line begins with"},
        RefusalCase{"NegativeCinematicChoice",
                    {"--cinematic", "cine_Dialogue", "--cinematic-choice", "-1"},
                    "--cinematic-choice needs an option number of 0 or more, not '-1'"},
        RefusalCase{"WordForCinematicChoice",
                    {"--cinematic-choice", "second"},
                    "--cinematic-choice needs an option number of 0 or more, not 'second'"},
        RefusalCase{"ScreenshotAfterNegative",
                    {"--screenshot", "a.png", "--screenshot-on", "x", "--screenshot-after", "-1"},
                    "--screenshot-after needs a frame count of 0 to 108000, not '-1'"},
        RefusalCase{"ScreenshotOnAndFrame",
                    {"--screenshot", "a.png", "--screenshot-on", "cutscene", "--screenshot-frame", "4"},
                    "--screenshot-on and --screenshot-frame both name the picture's frame: give one"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The other side of two rules in the table above. A flag may be repeated, since the second time
// changes nothing, and a --qr text at its limit of 1273 bytes is taken where 1274 are refused.
TEST(CommandLineRefusals, AFlagGivenTwiceAndTheFullestQrTextAreTaken)
{
    const std::vector<std::string_view> flags{"--editor", "--editor", "--download-all", "--download-all"};
    const auto twice = CommandLine::Parse(flags, AppOptions::BuildKind::Development);
    ASSERT_TRUE(twice) << twice.Error().Message;
    EXPECT_TRUE(twice->Editor);
    EXPECT_TRUE(twice->DownloadAll);
    // The view points at a constant of the file, so it is valid as long as the parse needs it.
    const std::vector<std::string_view> qr{"--qr", kFullestQrText};
    const auto fullest = CommandLine::Parse(qr, AppOptions::BuildKind::Development);
    ASSERT_TRUE(fullest) << fullest.Error().Message;
    EXPECT_EQ(fullest->Qr, kFullestQrText);
}

} // namespace
} // namespace Ruvadi::App

namespace Ruvadi::App
{
namespace
{

// The cases of --controls-sample, with the extra question whether --dt was on the line.
struct ControlsSampleCase
{
    const char* Name;
    std::vector<std::string_view> Args;
    bool Ok;
    const char* Sample;
    // Has to be a field of its own: FrameSeconds holds its default of 1/30 when nothing is typed,
    // so its value does not tell whether somebody asked for it.
    bool FrameSecondsGiven;
};
class ParseControlsSample : public testing::TestWithParam<ControlsSampleCase>
{
};

// Checks the flag for the frame time beside the sample's name, since the two are meant to be read
// together.
TEST_P(ParseControlsSample, TakesTheSampleByNameAndTellsWhetherTheFrameTimeWasGiven)
{
    // Uses the default build kind, as main does. None of the accepted rows names an option that is
    // kept for a development build.
    const auto options = CommandLine::Parse(GetParam().Args);
    ASSERT_EQ(options.HasValue(), GetParam().Ok);
    if (!options)
    {
        return;
    }
    EXPECT_EQ(options->ControlsSample, GetParam().Sample);
    EXPECT_EQ(options->FrameSecondsGiven, GetParam().FrameSecondsGiven);
}
// The names taken are buttons, pictures, lists, pages, sequences, gestures and tweens. Three of
// them come a second time with --dt, and there the flag must be true. An unknown name, a missing
// one and the option given twice are refused; the last is refused although both times name the
// same sample.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseControlsSample,
    testing::Values(
        ControlsSampleCase{"None", {}, true, "", false},
        ControlsSampleCase{"Buttons", {"--controls-sample", "buttons"}, true, "buttons", false},
        ControlsSampleCase{
            "ButtonsWithTheirFrameTime", {"--controls-sample", "buttons", "--dt", "0.05"}, true, "buttons", true},
        ControlsSampleCase{"Pictures", {"--controls-sample", "pictures"}, true, "pictures", false},
        ControlsSampleCase{"Lists", {"--controls-sample", "lists"}, true, "lists", false},
        ControlsSampleCase{
            "ListsWithTheirFrameTime", {"--controls-sample", "lists", "--dt", "0.05"}, true, "lists", true},
        ControlsSampleCase{"Pages", {"--controls-sample", "pages"}, true, "pages", false},
        ControlsSampleCase{"Sequences", {"--controls-sample", "sequences"}, true, "sequences", false},
        ControlsSampleCase{"Gestures", {"--controls-sample", "gestures"}, true, "gestures", false},
        ControlsSampleCase{"Tweens", {"--controls-sample", "tweens"}, true, "tweens", false},
        ControlsSampleCase{
            "TweensWithTheirFrameTime", {"--controls-sample", "tweens", "--dt", "0.05"}, true, "tweens", true},
        ControlsSampleCase{"UnknownSample", {"--controls-sample", "sliders"}, false, "", false},
        ControlsSampleCase{"NoName", {"--controls-sample"}, false, "", false},
        ControlsSampleCase{
            "Twice", {"--controls-sample", "buttons", "--controls-sample", "buttons"}, false, "", false}),
    [](const auto& info) { return std::string(info.param.Name); });

// Has no separate field for success: a row with seconds must be taken and one without must be
// refused.
struct PlaySecondsCase
{
    const char* Name;
    std::vector<std::string_view> Args;
    // The accepted values, 20, 0.5 and 3600, can all be held exactly in a double, so the
    // comparison needs no tolerance.
    std::optional<double> Seconds; // unset: refused
};

class ParsePlaySeconds : public testing::TestWithParam<PlaySecondsCase>
{
};

// A refused row with a value must quote it in the exact message. The row where the value is
// missing has nothing to quote, so its message is not compared.
TEST_P(ParsePlaySeconds, TakesPlainSecondsUpToAnHourAndRefusesTheRest)
{
    const auto options = CommandLine::Parse(GetParam().Args, AppOptions::BuildKind::Development);
    // Compares the outcome with whether the row has seconds. After it, the branch below can read
    // either the options or the error without another check.
    ASSERT_EQ(options.HasValue(), GetParam().Seconds.has_value());
    if (options)
        EXPECT_EQ(options->PlaySeconds, GetParam().Seconds);
    else if (GetParam().Args.size() > 1)
        EXPECT_EQ(options.Error().Message, "--play-seconds needs game seconds above 0 and at most 3600, not '" +
                                               std::string(GetParam().Args[1]) + "'");
}

// The seconds are above 0 and at most 3600, so "3600" is taken and "3600.5" is not. The number is
// written plainly, as for --dt: "1e3" is refused although 1000 would be in range, and so are
// "20s", "nan" and "inf".
INSTANTIATE_TEST_SUITE_P(Cases, ParsePlaySeconds,
                         testing::Values(PlaySecondsCase{"Whole", {"--play-seconds", "20"}, 20.0},
                                         PlaySecondsCase{"Fraction", {"--play-seconds", "0.5"}, 0.5},
                                         PlaySecondsCase{"AnHour", {"--play-seconds", "3600"}, 3600.0},
                                         PlaySecondsCase{"PastAnHour", {"--play-seconds", "3600.5"}, std::nullopt},
                                         PlaySecondsCase{"Zero", {"--play-seconds", "0"}, std::nullopt},
                                         PlaySecondsCase{"Negative", {"--play-seconds", "-5"}, std::nullopt},
                                         PlaySecondsCase{"NotANumber", {"--play-seconds", "nan"}, std::nullopt},
                                         PlaySecondsCase{"Infinity", {"--play-seconds", "inf"}, std::nullopt},
                                         PlaySecondsCase{"Exponent", {"--play-seconds", "1e3"}, std::nullopt},
                                         PlaySecondsCase{"WithUnit", {"--play-seconds", "20s"}, std::nullopt},
                                         PlaySecondsCase{"Empty", {"--play-seconds", ""}, std::nullopt},
                                         PlaySecondsCase{"Missing", {"--play-seconds"}, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::App
