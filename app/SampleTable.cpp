/*
 * Binds each standalone sample to a pair of functions: one tests the parsed options, the other
 * runs the sample and returns its exit code. The caller walks the rows from the top and runs the
 * first that answers yes, so a row's position is its priority. The functions capture nothing; what
 * they need comes in through their arguments.
 */
#include "app/SampleTable.h"

#include "app/common/AppOptions.h"
#include "roads/economy/PoolRoad.h"
#include "samples/ARRevealSample.h"
#include "samples/AnimDemo.h"
#include "samples/ArUploadRoad.h"
#include "samples/AvatarSample.h"
#include "samples/ChoicesSample.h"
#include "samples/ContactScreenSample.h"
#include "samples/ControlsSample.h"
#include "samples/CrossGameScreenSample.h"
#include "samples/DialogueSample.h"
#include "samples/SampleServers.h"
#include "samples/TileSample.h"
#include "samples/TweenDemo.h"
#include "samples/UiSample.h"
#include "samples/VfxDemo.h"

#include <iostream>

namespace Ruvadi::App
{

std::vector<SampleRow> SampleTable()
{
    using Options = const AppOptions&;
    using Servers = const SampleServers&;
    // Order matters when several options are given: with both --ui-sample and --anim-demo, the
    // AnimDemo row comes first and UiSample does not run.
    return {
        {"PoolRoad", "--pool-draws", [](Options o) { return o.PoolDrawsAsked.has_value(); },
         [](Options o, Servers)
         {
             // Reads the optional without a check, so Run may be called only after this row's
             // Asked has returned true.
             PoolRoad::PrintDraws(o.PoolDrawsAsked->Seed, o.PoolDrawsAsked->Count, std::cout);
             return 0;
         }},
        {"AnimDemo", "--anim-demo", [](Options o) { return o.AnimDemo; },
         [](Options o, Servers)
         {
             // The demos take the length of a frame and the number of frames from the options, so
             // the same two settings drive all three of them.
             return AnimDemo(o.FrameSeconds, o.Frames).Run();
         }},
        {"TweenDemo", "--tween-demo", [](Options o) { return o.TweenDemo; },
         [](Options o, Servers)
         {
             return TweenDemo(o.FrameSeconds, o.Frames).Run(o);
         }},
        {"VfxDemo", "--vfx-demo", [](Options o) { return o.VfxDemo; },
         [](Options o, Servers)
         {
             return VfxDemo(o.FrameSeconds, o.Frames).Run();
         }},
        {"ControlsSample", "--controls-sample", [](Options o) { return !o.ControlsSample.empty(); },
         [](Options o, Servers s)
         {
             // One of the four rows that pass the servers on, with AvatarSample, ArUploadRoad and
             // ARRevealSample; the other rows ignore that argument.
             return ControlsSample::Run(o, s);
         }},
        {"UiSample", "--ui-sample", [](Options o) { return o.UiSample; },
         [](Options o, Servers)
         {
             return UiSample::Run(o);
         }},
        {"DialogueSample", "--dialogue-sample", [](Options o) { return o.DialogueSample; },
         [](Options o, Servers)
         {
             return DialogueSample::Run(o);
         }},
        {"ChoicesSample", "--choices-sample", [](Options o) { return o.ChoicesSample; },
         [](Options o, Servers)
         {
             return ChoicesSample::Run(o);
         }},
        {"AvatarSample", "--avatar-sample", [](Options o) { return o.AvatarSample; },
         [](Options o, Servers s)
         {
             return AvatarSample::Run(o, s);
         }},
        {"TileSample", "--tile-sample", [](Options o) { return o.TileSample; },
         [](Options o, Servers)
         {
             return TileSample::Run(o);
         }},
        {"ContactScreenSample", "--contact-screen", [](Options o) { return !o.ContactScreen.empty(); },
         [](Options o, Servers)
         {
             // Here the option's text is both the switch and the sample's input: an empty text
             // counts as not asked, so Run sees a non-empty one.
             return ContactScreenSample::Run(o);
         }},
        {"CrossGameScreenSample", "--crossgame-screen", [](Options o) { return !o.CrossGameScreen.empty(); },
         [](Options o, Servers)
         {
             return CrossGameScreenSample::Run(o);
         }},
        {"ArUploadRoad", "--ar-upload", [](Options o) { return !o.ArUpload.empty(); },
         [](Options o, Servers s)
         {
             return ArUploadRoad::Run(o, s);
         }},
        {"ARRevealSample", "--ar-reveal", [](Options o) { return !o.ARReveal.empty(); },
         [](Options o, Servers s)
         {
             return ARRevealSample::Run(o, s);
         }},
    };
}

} // namespace Ruvadi::App
