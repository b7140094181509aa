/*
 * Defines a table of command-line options, each row holding its name, help text and a handler that
 * checks the values and stores them in AppOptions. Nothing is started here: a handler just records
 * what was asked. Each handler that takes a value tests it before writing, so a refused value
 * leaves the options unchanged and returns a message that names the option. DeviceOptions hands
 * the whole table out as a span.
 */
#include "roads/device/DeviceOptions.h"

#include "app/common/OptionValues.h"
#include "core/Format.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace Ruvadi::App
{
namespace
{

using Core::Result;
using namespace OptionValues;

// The number in the third column is how many values the row's handler reads. The handlers index
// v[0] and v[1] without testing the size, so that number has to change together with the handler.
const AppOptions::Option kOptions[] = {
    {"--stridelink-probe", "", 0, "", "",
     "after the landing, start the step tracker's bridge on the stand-in library and try\n"
     "each of its services once: configuration, token, a permission, a dialog, settings",
     [](AppOptions& o, Values)
     {
         o.StrideLinkProbe = true;
         return Result<void>::Ok();
     }},
    {"--stridelink", "", 1, "enable|disable", "",
     "after the landing, switch the step tracker on (as the map prompt's Yes) or off (as\n"
     "the settings toggle) and print each dialog, each permission asked and the result",
     [](AppOptions& o, Values v)
     {
         // The comparison is exact, so "Enable" or an empty value is refused. What is stored is
         // the word itself, which leaves later code two possible texts to tell apart.
         if (v[0] != "enable" && v[0] != "disable")
             return Bad(Core::Format("--stridelink needs enable or disable, not '{0}'", Echo(v[0])));
         o.StrideLink = std::string(v[0]);
         return Result<void>::Ok();
     }},
    {"--fitness", "", 2, "daily|weekly N", "--fitness needs daily or weekly and a count",
     "after the landing, fetch the player's last N daily or weekly fitness reports and\n"
     "print the fitness week's start and one line per report",
     [](AppOptions& o, Values v)
     {
         const auto count = ParseInteger<std::int32_t>(v[1]);
         // The parsed count is tested for presence before it is read, as text that is no integer
         // yields none. Zero, negative numbers and counts above the maximum are refused, and the
         // message repeats both values because either may be the wrong one.
         if ((v[0] != "daily" && v[0] != "weekly") || !count || *count <= 0 || *count > AppOptions::kMaxFitnessReports)
             return Bad(Core::Format("--fitness needs daily or weekly and a count from 1 to {0}, not '{1} {2}'",
                                     AppOptions::kMaxFitnessReports, Echo(v[0]), Echo(v[1])));
         // One bool is enough, since the check above lets no third word through: "weekly 1" is
         // stored as Weekly true and Count 1, "daily 1" as Weekly false.
         o.Fitness = AppOptions::FitnessAsk{.Weekly = v[0] == "weekly", .Count = *count};
         return Result<void>::Ok();
     },
     "StrideLinkRoad"},
    {"--breadcrumbs", "", 1, "SECONDS", "",
     "after the landing, run an in-process breadcrumb session of SECONDS game seconds\n"
     "while the device walks east at a walking pace (1.4 m/s), then print what it sent",
     [](AppOptions& o, Values v)
     {
         // Whole seconds from 1 up to and including the maximum are accepted; "0" and text that
         // does not parse as an integer get the same message.
         const auto seconds = ParseInteger<std::int32_t>(v[0]);
         if (!seconds || *seconds <= 0 || *seconds > AppOptions::kMaxBreadcrumbSeconds)
             return Bad(Core::Format("--breadcrumbs needs seconds from 1 to {0}, not '{1}'",
                                     AppOptions::kMaxBreadcrumbSeconds, Echo(v[0])));
         o.BreadcrumbSeconds = *seconds;
         return Result<void>::Ok();
     },
     "StrideLinkRoad"},
    {"--marketing-link", "", 1, "URL", "",
     "hand URL to the marketing library's Android deep-link listener, register a\n"
     "printing callback as a host would, and print the link's action, origin and\n"
     "parameters (\"marketing link: action A, notification true, {k=v}\"), or why\n"
     "it was ignored",
     [](AppOptions& o, Values v)
     {
         // Only an empty value is refused here. The form of the link is not examined, so any other
         // text is stored as given.
         if (v[0].empty())
             return Bad("--marketing-link needs a link");
         o.MarketingLink = std::string(v[0]);
         return Result<void>::Ok();
     }},
    {"--newsfeed-read", "", 1, "ID", "",
     "once the newsfeed's first fetch is in, mark the article ID read as the news\n"
     "popup does and print the server's answer",
     [](AppOptions& o, Values v)
     {
         // The id is tested for being non-empty and nothing more; whether such an article exists
         // is not known at this point.
         if (v[0].empty())
             return Bad("--newsfeed-read needs an article id");
         o.NewsfeedRead = std::string(v[0]);
         return Result<void>::Ok();
     }},
    {"--sound-log", "", 0, "", "",
     "print every entry of the sound engine's journal as it is written, and a summary of\n"
     "the voices played and the banks loaded before the run's last line",
     [](AppOptions& o, Values)
     {
         o.SoundLog = true;
         return Result<void>::Ok();
     },
     "SoundRoad"},
    {"--music-volume", "", 1, "V", "",
     "once landed, press the map's settings button (unless --screens opens the screens), drag\n"
     "the settings screen's music slider to V (0 to 1) of its maximum and release it",
     [](AppOptions& o, Values v)
     {
         // The finite test is needed beside the range: NaN is neither below 0 nor above 1, so the
         // two comparisons alone would let it through. Both ends are valid, 0 and 1 included.
         const double value = PlainDecimal(v[0]);
         if (!std::isfinite(value) || value < 0 || value > 1)
             return Bad(Core::Format("--music-volume needs a fraction from 0 to 1, not '{0}'", Echo(v[0])));
         // Narrowed to float after the check, so the range is judged on the double as parsed.
         o.MusicVolume = static_cast<float>(value);
         return Result<void>::Ok();
     }},
};

} // namespace

std::span<const AppOptions::Option> DeviceOptions()
{
    // The span takes its length from the array, so a new row needs no count elsewhere. The array
    // has static storage, so callers may keep the span for the whole run.
    return kOptions;
}

} // namespace Ruvadi::App
