#include "economy/store/StoreLoadingBar.h"

#include "engine/Runtime.h"
#include "engine/tween/RuntimeTweens.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Image.h"

#include <cmath>

namespace Ruvadi::Economy::Store
{

void StoreLoadingBar::OnEnable()
{
    if (m_fill.IsActive())
        m_fill.Kill();
    Engine::Image* bar = Bar.Get();
    // A rate of zero, below or not a number would never end (or end at once): the bar is left as it is.
    if (bar == nullptr || !std::isfinite(PercentPerSecond) || PercentPerSecond <= 0.0f)
        return;
    (void)bar->SetFillAmount(0.0f);
    m_fill = Engine::FillAmount(GetRuntime().Extension<Engine::RuntimeTweens>().Library(), *bar, 1.0f,
                                100.0 / static_cast<double>(PercentPerSecond));
}

void StoreLoadingBar::OnDisable()
{
    if (m_fill.IsActive())
        m_fill.Kill();
}

} // namespace Ruvadi::Economy::Store
