/*
 * Supplies the two road rows for contact import and cross-game screens, each tying a command-line
 * option to the road's step and a lambda that attaches it.
 */
#include "roads/contacts/ContactsRoads.h"

#include "app/common/AppOptions.h"
#include "engine/Runtime.h"
#include "roads/base/IRoadHost.h"
#include "roads/contacts/ContactImportRoad.h"
#include "roads/contacts/CrossGameRoad.h"

#include <vector>

namespace Ruvadi::App
{

std::vector<RoadRow> ContactsRoads()
{
    using Engine::Runtime;
    return {
        {240, "ContactImportRoad", "--contact-import", ContactImportRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             // Adapts Attach, called with two arguments, to the row's three-parameter callback;
             // the host is ignored.
             ContactImportRoad::Attach(runtime, options);
         }},
        {250, "CrossGameRoad", "--crossgame", CrossGameRoad::kStep,
         [](Runtime& runtime, const AppOptions& options, IRoadHost&)
         {
             CrossGameRoad::Attach(runtime, options);
         }},
    };
}

} // namespace Ruvadi::App
