/*
 * Takes a snapshot by reading independent atomic counters in turn, so assets created or freed
 * meanwhile on other threads can leave it mixed.
 */
#include "engine/LiveCount.h"

#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

namespace Ruvadi::Engine
{

LiveCounts LiveCounts::Now()
{
    // The order must match the members of LiveCounts, which are all plain ints.
    return {LiveCount<Texture2D>::Live(), LiveCount<RenderTexture>::Live(), LiveCount<Sprite>::Live(),
            LiveCount<Mesh>::Live(), LiveCount<Material>::Live()};
}

} // namespace Ruvadi::Engine
