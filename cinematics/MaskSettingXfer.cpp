/*
 * Drives hashing, saving and loading through one fixed sequence of transfer calls. That sequence
 * is the layout itself: adding, dropping or moving a call changes the hash, and data stored with
 * the old sequence no longer lines up when it is loaded.
 */
#include "cinematics/MaskSettingXfer.h"

#include "cinematics/XHash.h"
#include "core/xfer/XferHelper.h"

namespace Ruvadi::Cinematics
{

Core::Xfer::IXfer& XMaskSetting(Core::Xfer::IXfer& xfer, MaskSetting& s)
{
    xfer.X(s.KeyMaskTex);
    XHash(xfer, s.MaskTex);
    xfer.X(s.KeyBorderColor);
    XHash(xfer, s.BorderColor);
    xfer.X(s.KeyPixelSnap).X(s.PixelSnap);
    xfer.X(s.KeyBorder).X(s.BorderSize);
    xfer.X(s.KeyCurtain).X(s.Curtain);
    xfer.X(s.KeyStartVerticalTop).X(s.StartVerticalTop);
    xfer.X(s.KeyStartVerticalBottom).X(s.StartVerticalBottom);
    xfer.X(s.KeyTopAngle).X(s.TopAngle);
    xfer.X(s.KeyBottomAngle).X(s.BottomAngle);
    xfer.X(s.KeyUVX).X(s.UVX);
    xfer.X(s.KeyUVY).X(s.UVY);
    xfer.X(s.KeyMaskMode);
    return Core::Xfer::XferHelper::Xenum(xfer, s.MaskMode);
}

} // namespace Ruvadi::Cinematics
