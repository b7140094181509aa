/*
 * Holds the table of command-line options that steer the map roads, and hands it out as a span.
 * Each entry joins an option's name, the number of values it takes and its help text with a
 * function that checks the value and writes it into AppOptions, or returns an error that quotes
 * what was typed. Nothing is run here: the roads read the stored fields later, when they are
 * attached.
 */
#include "roads/map/MapOptions.h"

#include "app/common/OptionValues.h"
#include "core/Format.h"
#include "roads/map/WalkToRoad.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Ruvadi::App
{
namespace
{

using Core::Result;
using namespace OptionValues;

// The functions read v[0] without testing that it is there, so an entry whose function does so
// must state a count of 1. The checks look at the text alone; whether an entity or a reality of
// that name exists is not known here. Trailing fields, where given, name the road concerned, the
// repetition rule and the option this one goes with.
const AppOptions::Option kOptions[] = {
    {"--play-seconds", "", 1, "S", "",
     "once landed, go on playing for S game seconds (above 0, at most 3600) before the\n"
     "run's last 150 frames; the frame budget grows by those seconds' frames",
     [](AppOptions& o, Values v)
     {
         const double seconds = PlainDecimal(v[0]);
         // The finite test is needed beside the range: NaN compares false with everything and
         // would pass both other tests. 3600 is accepted, 0 and 3600.5 are refused.
         if (!std::isfinite(seconds) || seconds <= 0 || seconds > AppOptions::kMaxPlaySeconds)
             return Bad(Core::Format("--play-seconds needs game seconds above 0 and at most {0}, not '{1}'",
                                     AppOptions::kMaxPlaySeconds, Echo(v[0])));
         o.PlaySeconds = seconds;
         return Result<void>::Ok();
     }},
    {"--map-view", "", 1, "top", "",
     "a developer camera on the streamed map: top looks straight down on the player,\n"
     "north up, one pixel a metre, the map shown (with --screenshot, its picture)",
     [](AppOptions& o, Values v)
     {
         // MapLocationView::Attach later compares the stored word with the top view's name to
         // choose its camera set-up.
         return SetWord(o.MapView, v[0], AppOptions::kMapViews, "--map-view", "top");
     }},
    {"--tap-map-entity", "", 1, "nearest|ID[,...]", "",
     "once every map entity's visuals are loaded, tap the nearest entity (or the one of\n"
     "that id) through the map's camera (--map-view top) and go on until its interaction\n"
     "is sent; a comma-separated list taps each in turn once the previous one's work is\n"
     "done",
     [](AppOptions& o, Values v)
     {
         const std::string_view list = v[0];
         // Refuses lists with an empty element, such as ',12', '12,' or '12,,40'. An empty value
         // has no comma, so it passes here and is left to SetText.
         if (list.starts_with(',') || list.ends_with(',') || list.find(",,") != std::string_view::npos)
             return Bad(Core::Format("--tap-map-entity needs nearest or entity ids separated by single commas, not "
                                     "{0}",
                                     Echo(list)));
         // Handed on as one text, commas included; the list is not split here.
         return SetText(o.TapMapEntity, list, "--tap-map-entity", "nearest or an entity id");
     }},
    {"--walk-to", "", 1, "ID|LAT,LON", "",
     "once landed, walk the device at a walking pace (1.4 m/s, a fix a second) to the\n"
     "map entity of that id, once every map entity's visuals are loaded, or to the point\n"
     "LAT,LON in degrees (at most 2000 m away); a --tap-map-entity waits until its entity\n"
     "is in reach",
     [](AppOptions& o, Values v)
     {
         // A comma decides how the value is read: '48.1,11.5' must parse as a point, 'abc' must be
         // a well-formed id. An id can therefore never hold a comma.
         const bool point = v[0].find(',') != std::string_view::npos;
         // The empty test is not redundant, since all_of is true for an empty range. The length
         // limit counts bytes, not characters.
         const bool id = !point && !v[0].empty() && v[0].size() <= kMaxScreenIdBytes &&
                         std::all_of(v[0].begin(), v[0].end(), IsScreenIdByte);
         // The parsed point is used as a test and then dropped; the text itself is stored, so
         // whoever walks to it parses it again.
         if ((point && !WalkToRoad::ParsePoint(v[0])) || (!point && !id))
             return Bad(Core::Format("--walk-to needs a map entity id or LAT,LON in degrees (latitude -90 to 90, "
                                     "longitude -180 to 180), not '{0}'",
                                     Echo(v[0])));
         o.WalkTo = std::string(v[0]);
         return Result<void>::Ok();
     }},
    {"--supply-drop", "", 0, "", "",
     "with --tap-map-entity on a faction base: once its landing screen is up, press its\n"
     "supply drop once, then go back to the map a second after the answer",
     [](AppOptions& o, Values)
     {
         // A bare flag has nothing to check, so its function cannot fail. It acts on what
         // --tap-map-entity opens, which is why that option is named at the end of the entry.
         o.SupplyDrop = true;
         return Result<void>::Ok();
     },
     "MapTapRoad", AppOptions::Repetition::Once, "--tap-map-entity"},
    {"--room-fight", "", 0, "", "",
     "with --faction-rooms: once the room panel is shown, press the first room's start\n"
     "and print each faction-base report of its fight and the server's answer",
     [](AppOptions& o, Values)
     {
         o.RoomFight = true;
         return Result<void>::Ok();
     },
     "FactionRoomsRoad", AppOptions::Repetition::Once, "--faction-rooms"},
    {"--contribute", "", 1, "N", "",
     "with --tap-map-entity on a construction site: once its panel is up, choose the\n"
     "first item of its list, set the amount to N and contribute, then go back to the\n"
     "map a second after the answer",
     [](AppOptions& o, Values v)
     {
         const auto amount = ParseInteger<std::int32_t>(v[0]);
         // The missing value is tested first, as the two comparisons after it dereference the
         // result. '0' and '-5' do parse and are refused by the second test.
         if (!amount || *amount <= 0 || *amount > AppOptions::kMaxContribution)
             return Bad(Core::Format("--contribute needs an amount above 0 and at most {0}, not '{1}'",
                                     AppOptions::kMaxContribution, Echo(v[0])));
         o.Contribute = *amount;
         return Result<void>::Ok();
     },
     "MapTapRoad", AppOptions::Repetition::Once, "--tap-map-entity"},
    {"--faction-rooms", "", 1, "attacking|defending", "",
     "once a faction base's live object is held, show that room panel (for its picture)",
     [](AppOptions& o, Values v)
     {
         // Limited to the listed words because FactionRoomsRoad turns the word into a controller
         // id and has none for another word.
         return SetWord(o.FactionRooms, v[0], AppOptions::kFactionRooms, "--faction-rooms", "attacking or defending");
     }},
    {"--map-transition", "", 0, "", "",
     "once every map entity's visuals are loaded, start the map's transition into an\n"
     "incident with the hero Vexa and go on until the map cameras are back",
     [](AppOptions& o, Values)
     {
         o.MapTransition = true;
         return Result<void>::Ok();
     }},
    {"--switch-reality", "", 1, "ID", "", "once landed, switch to the alternate reality ID",
     [](AppOptions& o, Values v)
     {
         return SetText(o.SwitchReality, v[0], "--switch-reality", "a name");
     }},
    {"--reality-select", "", 1, "ID", "",
     "once on the map, open the reality select as the map's button does, snap it to ID and press go",
     [](AppOptions& o, Values v)
     {
         return SetText(o.RealitySelect, v[0], "--reality-select", "a name");
     }},
    {"--collect-keys", "", 0, "", "",
     "once landed, open the key panel, collect its free keys and print the panel again",
     [](AppOptions& o, Values)
     {
         // Like --open-keys, this makes the key panel step pending from the start of the run
         // instead of from the landing. Given together, the two lead to a collection, which opens
         // the panel itself.
         o.CollectKeys = true;
         return Result<void>::Ok();
     }},
    {"--open-keys", "", 0, "", "", "once landed, open the key panel and leave it open (with --screenshot, its picture)",
     [](AppOptions& o, Values)
     {
         o.OpenKeys = true;
         return Result<void>::Ok();
     },
     "KeyPanelRoad"},
};

} // namespace

std::span<const AppOptions::Option> MapOptions()
{
    // The span takes its length from the array, so a new entry needs no count changed. The array
    // has static storage, so the span stays valid after the call.
    return kOptions;
}

} // namespace Ruvadi::App
