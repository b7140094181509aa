#pragma once
// A mask setting through a transfer (the cutscene's change hash and its stored form): for each value in the
// setting's order its key flag, then the value; the mask texture and the border colour travel as hashes only, so
// loading restores the flags, the floats, pixel snapping and the mask mode and keeps the texture and colour it had.
// Main thread only.
//
//     Core::Xfer::XferSave save(bytes);
//     XMaskSetting(save, setting);

#include "cinematics/api/MaskSetting.h"
#include "core/xfer/IXfer.h"

namespace Ruvadi::Cinematics
{

Core::Xfer::IXfer& XMaskSetting(Core::Xfer::IXfer& xfer, MaskSetting& setting);

} // namespace Ruvadi::Cinematics
