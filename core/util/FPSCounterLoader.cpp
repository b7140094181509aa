#include "core/util/FPSCounterLoader.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace Ruvadi::Core::Util
{

void FPSCounterLoader::OnDestroy()
{
    if (m_counter != nullptr && !m_counter->IsDestroyed())
        GetRuntime().Destroy(*m_counter);
    m_counter = nullptr;
}

} // namespace Ruvadi::Core::Util
