/*
 * Turns the developer words of the command line into fields of AppOptions. One constant table
 * pairs each option's help text with a function that stores its value or returns an error as a
 * Result. Flags set a bool, and word options hand their value and the allowed list to SetWord.
 * --text and --screens go through the two parsers here, which build a complete value first, so
 * input they refuse leaves the stored options as they were. The roads read those fields later,
 * when they are attached or run.
 */
#include "roads/dev/DevOptions.h"

#include "app/common/OptionValues.h"
#include "core/Format.h"
#include "engine/render/RenderSurface.h"
#include "ui/framework/text/TextEnums.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Core::ErrorCode;
using Core::Result;
using namespace OptionValues;

// "KEY|L=VALUE|...": the key, then one reference per piece, L a token type's letter; a piece's value runs to the
// next '|' and may be empty.
Result<AppOptions::TextAsk> ParseTextAsk(std::string_view asked)
{
    // Each refusal goes through here, so the message carries the expected form, the reason in
    // brackets and the whole argument, not just the piece that failed.
    const auto bad = [asked](std::string_view why)
    {
        return Result<AppOptions::TextAsk>::Fail(
            ErrorCode::InvalidInput, Core::Format("--text needs 'KEY|L=VALUE|...' ({0}), not '{1}'", why, Echo(asked)));
    };
    AppOptions::TextAsk ask;
    // Without a '|' the search gives npos and substr(0, npos) takes the whole argument: "KEY"
    // alone is a key with no references, and the loop below is skipped. "|L=x" gives an empty key
    // and is refused.
    std::size_t bar = asked.find('|');
    ask.Key = std::string(asked.substr(0, bar));
    if (ask.Key.empty())
        return bad("a key first");
    // For "KEY|A=x|B=" bar is 3, so the first piece starts at 4 and ends at the next bar, 7:
    // "A=x". The second starts at 8, finds no further bar and runs to the end: "B=", an empty
    // value. Setting bar to npos there ends the loop.
    while (bar != std::string_view::npos)
    {
        const std::size_t start = bar + 1;
        bar = asked.find('|', start);
        // A trailing '|' puts start at the argument's size, which substr still accepts; the piece
        // is then empty and the size check below refuses it.
        const std::string_view piece = asked.substr(start, bar == std::string_view::npos ? bar : bar - start);
        // The size is tested first so that piece[1] can be read. Only the second byte has to be
        // '=', so a value may hold more of them: "L=a=b" gives "a=b".
        if (piece.size() < 2 || piece[1] != '=')
            return bad("each reference a letter, '=' and its value");
        if (!UI::Framework::Text::TokenTypeFromLetter(piece[0]))
            return bad(Core::Format("'{0}' is the letter of no token type", Echo(piece.substr(0, 1))));
        // The value is copied into a string of its own, so the result does not depend on the
        // argument's memory. References keep their order, and a letter given twice gives two
        // entries.
        ask.References.push_back({piece[0], std::string(piece.substr(2))});
    }
    return ask;
}

// The step that taps a shown object.
constexpr std::string_view kTapPrefix = "tap:";

// "store,vault!,pop,map,tap:btn": steps separated by commas, each "pop", a screen id (letters, digits, '_', '-',
// '.'), a screen id and '!' (a push kept out of the history), or "tap:" and the name of a shown object (the same
// bytes).
Result<std::vector<AppOptions::ScreenStep>> ParseScreenSteps(std::string_view list)
{
    using Step = AppOptions::ScreenStep;
    // Names the full list as well as the reason; the reasons below add the step's number, so that
    // a long list can be corrected at the right place.
    const auto bad = [list](std::string_view why)
    {
        return Result<std::vector<Step>>::Fail(
            ErrorCode::InvalidInput,
            Core::Format("--screens needs steps separated by commas, each a screen id, an id and '!', 'pop' or "
                         "'tap:' and an object's name ({0}), not '{1}'",
                         why, Echo(list)));
    };
    std::vector<Step> steps;
    std::size_t start = 0;
    // The loop leaves through the return after the last piece, so at least one piece is looked at.
    // An empty list is therefore refused as "step 1 is empty", and a successful result holds at
    // least one step.
    while (true)
    {
        const std::size_t comma = list.find(',', start);
        const std::string_view piece = list.substr(start, comma == std::string_view::npos ? comma : comma - start);
        // Counts from 1 and matches the piece's position, because each accepted piece adds exactly
        // one step.
        const std::size_t number = steps.size() + 1;
        if (piece.empty())
            return bad(Core::Format("step {0} is empty", number));
        // Compared as a whole piece and before the screen ids, so 'pop' can't name a screen, while
        // a longer word such as "popup" still can.
        if (piece == "pop")
            steps.push_back({Step::Action::Pop, std::string()});
        else if (piece.starts_with(kTapPrefix))
        {
            // "tap:btn" leaves "btn". The name obeys the same length limit and byte set as a
            // screen id, and an '!' has no special meaning here. A bare "tap" lacks the prefix and
            // is read as a screen id.
            const std::string_view name = piece.substr(kTapPrefix.size());
            if (name.empty() || name.size() > kMaxScreenIdBytes ||
                !std::all_of(name.begin(), name.end(), IsScreenIdByte))
                return bad(Core::Format("step {0} is not 'tap:' and an object's name", number));
            steps.push_back({Step::Action::Tap, std::string(name)});
        }
        else
        {
            // back() needs a non-empty piece, which the first check ensures. Only one '!' is taken
            // off: "vault!" gives "vault" kept out of the history, while "vault!!" leaves
            // "vault!", which the byte check refuses.
            const bool withoutHistory = piece.back() == '!';
            const std::string_view id = withoutHistory ? piece.substr(0, piece.size() - 1) : piece;
            if (id.empty())
                return bad(Core::Format("step {0} has no screen id before its '!'", number));
            // "pop!" gets past the whole-piece comparison above; without this check it would be
            // pushed as a screen called "pop".
            if (id == "pop")
                return bad(Core::Format("step {0}: 'pop' takes no '!'", number));
            // Measured without the '!', so an id of exactly the maximum length may still carry
            // one.
            if (id.size() > kMaxScreenIdBytes)
                return bad(Core::Format("step {0} is a screen id of more than {1} bytes", number, kMaxScreenIdBytes));
            if (!std::all_of(id.begin(), id.end(), IsScreenIdByte))
                return bad(Core::Format("step {0} is not a screen id", number));
            steps.push_back({withoutHistory ? Step::Action::PushWithoutHistory : Step::Action::Push, std::string(id)});
        }
        if (comma == std::string_view::npos)
            return steps;
        // After a trailing comma start equals the list's size, so the next pass sees an empty
        // piece: "pop," fails with "step 2 is empty".
        start = comma + 1;
    }
}

// The third field of a row is the number of values its function may index: rows with 0 ignore
// Values, and --dump-post-fx with 2 reads v[0] and v[1]. Change the two together. The functions
// capture nothing and write only to the AppOptions they are given.
const AppOptions::Option kOptions[] = {
    {"--anim-events-demo", "", 0, "", "",
     "play one model's animation events: a bolt and a beam at a dummy, a camera shake, the sound repeat\n"
     "filter, a prop on an attach point, an invisibility and the priority-set list's two choices (no login\n"
     "needed)",
     [](AppOptions& o, Values)
     {
         o.AnimEventsDemo = true;
         return Result<void>::Ok();
     }},
    {"--actor-demo", "", 0, "", "",
     "idle and fidget one basic animated actor for 10 s of game time on a fixed seed, printing each state\n"
     "entered (no login needed)",
     [](AppOptions& o, Values)
     {
         o.ActorDemo = true;
         return Result<void>::Ok();
     }},
    {"--text",
     "",
     1,
     "'KEY|L=VALUE|...'",
     "",
     "once the text tables are up, resolve KEY with a reference of the token type of\n"
     "letter L for each L=VALUE (the value runs to the next '|') and print what it\n"
     "shows (no login needed; repeatable)",
     [](AppOptions& o, Values v)
     {
         auto ask = ParseTextAsk(v[0]);
         // The error is wrapped again because the parser's Result carries a TextAsk and this
         // function's carries nothing. Returning here keeps the asks of earlier --text options
         // intact.
         if (!ask)
             return Result<void>(ask.Error());
         o.Texts.push_back(std::move(*ask));
         return Result<void>::Ok();
     },
     {},
     AppOptions::Repetition::Adds},
    {"--text-sample", "", 0, "", "",
     "once landed, lay the text sample over the screen: a text rider and the combat\n"
     "texts of a sample ability and equipable, each printed as it is shown",
     [](AppOptions& o, Values)
     {
         o.TextSample = true;
         return Result<void>::Ok();
     }},
    {"--element-demo", "", 0, "", "",
     "once landed, drive the demo controller's elements (a title set three times, a list\n"
     "jump, a button click, a tween) and print what their stand-in controls are told",
     [](AppOptions& o, Values)
     {
         o.ElementDemo = true;
         return Result<void>::Ok();
     }},
    {"--popup-sample", "", 1, "NAME", "",
     "once landed, open the popup NAME on its own through its real request and hold it for\n"
     "a picture (message, prompt, prompt-input, prompt-warning, news-launch,\n"
     "news-full, selected-item, missionstatus, storyarchive, notice-closer, notice-quest,\n"
     "rewards, character-event, vault-expansion or tooltip)",
     [](AppOptions& o, Values v)
     {
         // The names stand as text in the help and in the last argument here, apart from the list
         // in kPopupSamples; a new sample has to be added to all three.
         return SetWord(o.PopupSample, v[0], AppOptions::kPopupSamples, "--popup-sample",
                        "message, prompt, prompt-input, prompt-warning, news-launch, news-full, "
                        "selected-item, missionstatus, storyarchive, notice-closer, notice-quest, rewards, "
                        "character-event, vault-expansion or tooltip");
     }},
    {"--toggle-email", "", 0, "", "",
     "with --screens settings: tap the e-mail subscription button once when the settings\n"
     "screen shows, and print what it shows once the server has answered",
     [](AppOptions& o, Values)
     {
         // DevRoads has no row for this flag. The fields after the function name ScreensRoad and
         // --screens instead, the road and option it belongs to.
         o.ToggleEmail = true;
         return Result<void>::Ok();
     },
     "ScreensRoad", AppOptions::Repetition::Once, "--screens"},
    {"--ui-binding-demo", "", 0, "", "",
     "once landed, push the UI sample's screen (button groups bound to their elements, a\n"
     "locked group, the player's portrait) and tap its third tab 30 frames later",
     [](AppOptions& o, Values)
     {
         o.UiBindingDemo = true;
         return Result<void>::Ok();
     }},
    {"--tutorial-busy", "", 0, "", "",
     "with --element-demo, a tutorial step's completion is in flight at the click: its gate drops the click",
     [](AppOptions& o, Values)
     {
         // ElementDemoRoad::Attach copies this flag only after it has seen ElementDemo, so on its
         // own it starts nothing there.
         o.TutorialBusy = true;
         return Result<void>::Ok();
     },
     "ElementDemoRoad", AppOptions::Repetition::Once, "--element-demo"},
    {"--screens", "", 1, "LIST", "",
     "once landed, play the screen steps of LIST in order, each once the scenes of the\n"
     "one before have loaded: a screen id opens that screen, an id and '!' opens it\n"
     "out of the history, 'pop' goes back one screen, 'tap:' and a name taps that shown\n"
     "object's buttons (\"store,vault!,pop,map\", \"sandbox,tap:sandbox_btn_tabview\")",
     [](AppOptions& o, Values v)
     {
         auto steps = ParseScreenSteps(v[0]);
         if (!steps)
             return Result<void>(steps.Error());
         // Replaces the whole list, where --text appends. One bad step refuses the entire LIST, so
         // a partly read sequence is not stored.
         o.Screens = std::move(*steps);
         return Result<void>::Ok();
     }},
    {"--dev-panels", "", 0, "", "", "print one pass of each developer panel once every system is up",
     [](AppOptions& o, Values)
     {
         o.DevPanels = true;
         return Result<void>::Ok();
     }},
    {"--dump-post-fx", "", 2, "W H", "--dump-post-fx needs a width and a height",
     "print the command buffers and shader values of a W x H camera's post-processing",
     [](AppOptions& o, Values v)
     {
         // Both sizes are parsed before either is tested, so the message can show the pair as it
         // was typed even when only one is wrong.
         const auto width = ParsePixels(v[0], Engine::kMaxSurfaceSide);
         const auto height = ParsePixels(v[1], Engine::kMaxSurfaceSide);
         if (!width || !height)
             return Bad(Core::Format("--dump-post-fx needs two pixel sizes of 1 to {0}, not '{1} {2}'",
                                     Engine::kMaxSurfaceSide, Echo(v[0]), Echo(v[1])));
         o.DumpPostFx = std::make_pair(*width, *height);
         return Result<void>::Ok();
     },
     "DevPanelsRoad"},
    {"--test-scene", "", 1, "NAME", "",
     "build a developer test scene (viewer, navigation, cloth, blendshapes, vfx or presentation),\n"
     "play its script and print what its scripts change (no login needed; docs/DevScenes.md)",
     [](AppOptions& o, Values v)
     {
         // As with the popup samples, the scene names in the help and in this text must be kept
         // equal to kTestScenes.
         return SetWord(o.TestScene, v[0], AppOptions::kTestScenes, "--test-scene",
                        "viewer, navigation, cloth, blendshapes, vfx or presentation");
     }},
};

} // namespace

std::span<const AppOptions::Option> DevOptions()
{
    // The span points at the constant array, which lives as long as the program, and takes its
    // length from it: a new row needs no change here.
    return kOptions;
}

} // namespace Ruvadi::App
