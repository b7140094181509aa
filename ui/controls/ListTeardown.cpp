/*
 * Thins out a list's rows when its object is being destroyed, then hands the rest to DestroyRows.
 */
#include "ui/controls/ListTeardown.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "ui/controls/ListRows.h"

namespace Ruvadi::UI::Controls
{

void DestroyListRows(const Engine::GameObject& list, std::vector<Engine::ObjectRef>& rows, const Core::LogGroup& log,
                     std::string_view tracePrefix)
{
    if (list.IsDestroyed())
    {
        std::erase_if(rows,
                      [&list](const Engine::ObjectRef& ref)
                      {
                          const Engine::GameObject* row = ref.Get();
                          // The null test must come first, as the other two read the row.
                          return row == nullptr || row->IsDestroyed() ||
                                 row->GetTransform().IsChildOf(list.GetTransform());
                      });
    }
    // After the filter, the traced numbers are positions among the remaining rows.
    DestroyRows(rows, log, tracePrefix);
}

} // namespace Ruvadi::UI::Controls
