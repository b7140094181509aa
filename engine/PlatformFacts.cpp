/*
 * Finds its instance through the runtime and folds two failures, a null bridge and an empty
 * optional from the field read, into one -1.
 */
#include "engine/PlatformFacts.h"

#include "engine/AndroidBridge.h"
#include "engine/Runtime.h"

namespace Ruvadi::Engine
{

PlatformFacts::PlatformFacts(Runtime& /*runtime*/) {}

PlatformFacts& PlatformFacts::Of(Runtime& runtime)
{
    return runtime.Extension<PlatformFacts>();
}

std::int32_t PlatformFacts::AndroidApiLevel() const
{
    if (m_bridge == nullptr)
        return -1;
    return m_bridge->GetStaticInt(kBuildVersionClass, kSdkIntField).value_or(-1);
}

} // namespace Ruvadi::Engine
