/*
 * Ties each developer option to the road that serves it, as rows holding a place, the road's name,
 * the option, the step's name and a function that attaches the road. These functions pass the
 * runtime and options on without testing the option; that choice lies with the road, as in
 * ElementDemoRoad::Attach, which returns at once when its flag is unset. None of them uses the
 * road host. ScreensRoad alone also receives two functions for asking the UI manager.
 */
#include "roads/dev/DevRoads.h"

#include "app/common/AppOptions.h"
#include "core/Singleton.h"
#include "engine/Runtime.h"
#include "roads/base/IRoadHost.h"
#include "roads/dev/ActorDemoRoad.h"
#include "roads/dev/AnimEventsDemoRoad.h"
#include "roads/dev/ElementDemoRoad.h"
#include "roads/dev/PopupSampleRoad.h"
#include "roads/dev/ScreensRoad.h"
#include "roads/dev/TextRoad.h"
#include "roads/dev/TextSampleRoad.h"
#include "roads/dev/UiBindingDemoRoad.h"
#include "ui/framework/api/IUIManager.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Ruvadi::App
{

// Builds a new vector on each call, which the caller owns and may merge or reorder.
std::vector<RoadRow> DevRoads()
{
    using Engine::Runtime;
    // Rows stand in rising order of place: one at 640 would come between ElementDemoRoad and
    // PopupSampleRoad. Option and road names are plain strings that DevOptions.cpp repeats, so a
    // rename must be made in both.
    return {
        {390, "AnimEventsDemoRoad", "--anim-events-demo", AnimEventsDemoRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             AnimEventsDemoRoad::Attach(runtime, options);
         }},
        {400, "ActorDemoRoad", "--actor-demo", ActorDemoRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             ActorDemoRoad::Attach(runtime, options);
         }},
        // Its table lines print on every run; the option gives it its step.
        {430, "TextRoad", "--text", TextRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             TextRoad::Attach(runtime, options);
         }},
        {440, "TextSampleRoad", "--text-sample", TextSampleRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             TextSampleRoad::Attach(runtime, options);
         }},
        {620, "UiBindingDemoRoad", "--ui-binding-demo", UiBindingDemoRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             UiBindingDemoRoad::Attach(runtime, options);
         }},
        // Also keeps a tutorial completion in flight for --tutorial-busy.
        {630, "ElementDemoRoad", "--element-demo", ElementDemoRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             ElementDemoRoad::Attach(runtime, options);
         }},
        {650, "PopupSampleRoad", "--popup-sample", PopupSampleRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             PopupSampleRoad::Attach(runtime, options);
         }},
        // Its controllers line prints on every run; the option gives it its step.
        {670, "ScreensRoad", "--screens", ScreensRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             // The two functions look up the UI manager when they are called, not while attaching,
             // so it need not exist yet at this point. They capture nothing and so hold no pointer
             // that could go stale.
             ScreensRoad::Attach(
                 runtime, options,
                 []
                 {
                     // Get: a run without the UI manager shows no screens.
                     const auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get();
                     return ui != nullptr ? ui->ScreenIds() : std::vector<std::string>{};
                 },
                 []
                 {
                     // Get: a run without the UI manager has no controllers.
                     const auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get();
                     return ui != nullptr ? ui->ControllerCount() : std::size_t{0};
                 });
         }},
    };
}

} // namespace Ruvadi::App
