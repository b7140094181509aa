#pragma once
// --avatar-sample: the engine alone with the app's avatar content. The part and collectable templates come from the
// fake's template fixtures through a template store; an avatar is built from a fixture look (the field vest in
// (200, 60, 40), the field cap, the training sword, the hair remove asset and one blend weight), baked into one
// skinned mesh per atlas, and framed by the sample's camera. Prints what it loaded, what of the base body shows,
// where the chest lies on the screen and what the bake made; --screenshot is taken after the bake.
//
//     return AvatarSample::Run(options);

#include "app/common/AppOptions.h"

namespace Ruvadi::App
{

struct SampleServers;

class AvatarSample
{
public:
    // The process exit code: 0 when the avatar was built and baked (and the picture, if asked for, written).
    static int Run(const AppOptions& options, const SampleServers& servers);
};

} // namespace Ruvadi::App
