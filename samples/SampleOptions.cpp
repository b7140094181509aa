/*
 * Holds one constant table whose rows pair an option's name, value count and help text with a
 * captureless function that writes into AppOptions. Rows without a value set a flag; rows with one
 * check or store it and report a bad value through the returned Result. SampleOptions gives
 * callers a view of this table, in which the order of the rows is the order they see.
 */
#include "samples/SampleOptions.h"

#include "app/common/OptionValues.h"
#include "core/Format.h"

#include <cstdint>

namespace Ruvadi::App
{
namespace
{

using Core::Result;
using namespace OptionValues;

// The third field is the number of values, and the setters depend on it: rows with 1 read v[0]
// without testing for it, so a row that reads a value must not say 0. The last three rows change
// another sample and carry extra fields, among them Repetition::Once and the option they go with,
// such as --ar-upload for --chunks; the other rows leave these at their defaults.
const AppOptions::Option kOptions[] = {
    {"--anim-demo", "", 0, "", "", "run the engine alone with the animation demo (frame time from --dt)",
     [](AppOptions& o, Values)
     {
         // A row without a value has nothing to check, so its setter returns Ok each time. No
         // setter in this table looks at another row's field: running those of --anim-demo and
         // --tween-demo leaves both flags set.
         o.AnimDemo = true;
         return Result<void>::Ok();
     }},
    {"--tween-demo", "", 0, "", "", "run the engine alone with the tween demo (frame time from --dt)",
     [](AppOptions& o, Values)
     {
         o.TweenDemo = true;
         return Result<void>::Ok();
     }},
    {"--vfx-demo", "", 0, "", "",
     "run the engine alone with the effects demo: one projectile's impact, then a camera shake (frame time from\n"
     "--dt)",
     [](AppOptions& o, Values)
     {
         o.VfxDemo = true;
         return Result<void>::Ok();
     }},
    {"--dialogue-sample", "", 0, "", "",
     "run the engine alone with the cutscene dialogue boxes: three stacked boxes and a tail\n"
     "(60 frames unless --frames is given)",
     [](AppOptions& o, Values)
     {
         o.DialogueSample = true;
         return Result<void>::Ok();
     }},
    {"--choices-sample", "", 0, "", "",
     "run the engine alone with the cutscene prompts: the choice panel with two choices, the\n"
     "decision banner, the skip button and the tap-to-continue prompt (30 frames unless --frames is given)",
     [](AppOptions& o, Values)
     {
         o.ChoicesSample = true;
         return Result<void>::Ok();
     }},
    {"--ui-sample", "", 0, "", "", "run the engine's UI sample alone (120 frames unless --frames is given)",
     [](AppOptions& o, Values)
     {
         o.UiSample = true;
         return Result<void>::Ok();
     }},
    {"--avatar-sample", "", 0, "", "",
     "run the engine alone with the avatar content: build an avatar from the fake's templates and a\n"
     "fixture look, bake it and show it (8 frames unless --frames; --screenshot after the bake)",
     [](AppOptions& o, Values)
     {
         o.AvatarSample = true;
         return Result<void>::Ok();
     }},
    {"--tile-sample", "", 0, "", "",
     "run the engine and the maps kit alone: build the tiles within 886 m of the kit's fix, print\n"
     "their meshes' sizes and show them from above, one pixel a metre (2 frames unless --frames)",
     [](AppOptions& o, Values)
     {
         o.TileSample = true;
         return Result<void>::Ok();
     }},
    {"--controls-sample", "", 1, "NAME", "",
     "run the engine alone with the controls sample NAME (buttons, pictures, lists, pages,\n"
     "gestures, tweens, stagings, sequences or campaign): its script drives the screen's\n"
     "controls (buttons: 200 frames, pictures: 120 frames, lists: 160 frames, pages: 240\n"
     "frames, gestures: 160 frames, tweens: 200 frames, stagings: 600 frames, sequences: 200\n"
     "frames, campaign: 30 frames, of 0.025 s unless --frames or --dt is given)",
     [](AppOptions& o, Values v)
     {
         // The words to match come from AppOptions::kControlsSamples, while the help and the
         // wording passed here spell them out by hand. A new sample name therefore has to be added
         // in all three places.
         return SetWord(o.ControlsSample, v[0], AppOptions::kControlsSamples, "--controls-sample",
                        "buttons, pictures, lists, pages, gestures, tweens, stagings, sequences or campaign");
     }},
    {"--contact-screen", "", 1, "NAME", "",
     "show one contact-import screen alone for its picture: intro, intro-earlier, permission,\n"
     "discoverability, confirm, message, toast, the phone screens, full-name, email-invite,\n"
     "select-method, list (after its sync) or settings, each also with -thai\n"
     "(docs/ContactImport.md)",
     [](AppOptions& o, Values v)
     {
         // The list in kContactScreens is what the value is matched against; the last argument is
         // wording for the user and gives a selection of the names.
         return SetWord(o.ContactScreen, v[0], AppOptions::kContactScreens, "--contact-screen",
                        "a contact screen's name (intro, permission, discoverability, confirm, message, toast)");
     }},
    {"--crossgame-screen", "", 1, "NAME", "",
     "show one of the cross-game framework's own screens alone for its picture: toast,\n"
     "message or confirm, each also with -thai (docs/CrossGame.md)",
     [](AppOptions& o, Values v)
     {
         return SetWord(o.CrossGameScreen, v[0], AppOptions::kCrossGameScreens, "--crossgame-screen",
                        "a cross-game screen's name (toast, message, confirm)");
     }},
    {"--ar-reveal", "", 1, "HERO", "",
     "play the AR hero reveal of HERO headless in a scripted room: the sequence, the\n"
     "positioning, the carving and the capture, printing each step (no login needed;\n"
     "docs/Economy.md)",
     [](AppOptions& o, Values v)
     {
         // A hero id is free text here: no word list is passed, so this row cannot tell whether
         // such a hero exists.
         return SetText(o.ARReveal, v[0], "--ar-reveal", "a hero id");
     }},
    {"--ar-upload", "", 1, "FILE", "",
     "upload FILE in chunks to the fake object store through the native upload\n"
     "library's stand-in, printing each chunk's response, the result and whether\n"
     "the composed object equals the file (no login needed; docs/ArUpload.md)",
     [](AppOptions& o, Values v)
     {
         return SetText(o.ArUpload, v[0], "--ar-upload", "a file");
     }},
    {"--chunks", "", 1, "N", "", "the AR upload's chunk count, 1 to 1000 (default 4)",
     [](AppOptions& o, Values v)
     {
         // The parse gives an empty optional for text that is no integer, so it has to be tested
         // before the value is read. "0" parses but fails the lower bound, and the field then
         // keeps its earlier value, because the assignment comes after the checks. The help text
         // has the upper bound written out and must change together with kMaxArUploadChunks.
         const auto chunks = ParseInteger<std::int32_t>(v[0]);
         if (!chunks || *chunks < 1 || *chunks > AppOptions::kMaxArUploadChunks)
             return Bad(Core::Format("--chunks needs a count of 1 to {0}, not '{1}'", AppOptions::kMaxArUploadChunks,
                                     Echo(v[0])));
         o.ArUploadChunks = *chunks;
         return Result<void>::Ok();
     },
     "ArUploadRoad", AppOptions::Repetition::Once, "--ar-upload"},
    {"--ar-room", "", 1, "ROOM", "", "the AR reveal's scripted room: wall (a floor and a wall ahead) or open (a floor)",
     [](AppOptions& o, Values v) { return SetWord(o.ARRoom, v[0], AppOptions::kARRooms, "--ar-room", "wall or open"); },
     "ARRevealSample", AppOptions::Repetition::Once, "--ar-reveal"},
    {"--ar-capable", "", 1, "BOOL", "", "whether the AR reveal's device can run an AR session: true (default) or false",
     [](AppOptions& o, Values v)
     {
         // The comparison is exact, so "True" or "1" is refused. Past this test the value is one
         // of two words, which is why a single comparison with "true" then settles the flag.
         if (v[0] != "true" && v[0] != "false")
             return Bad(Core::Format("--ar-capable is true or false, not '{0}'", Echo(v[0])));
         o.ARCapable = v[0] == "true";
         return Result<void>::Ok();
     },
     "ARRevealSample", AppOptions::Repetition::Once, "--ar-reveal"},
};

} // namespace

// The span points into a table with static storage, so it stays valid for the whole run and
// callers may keep it.
std::span<const AppOptions::Option> SampleOptions()
{
    return kOptions;
}

} // namespace Ruvadi::App
