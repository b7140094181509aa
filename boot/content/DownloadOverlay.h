#pragma once
// The download overlay: while anything downloads, a box in the top-left corner reads
// "{percent}% --- {downloaded}k of {total}k" from the download tracker. A component on the persistent overlay
// object; it draws in the engine's GUI pass. Main thread only.

#include "engine/Component.h"

#include <cstdint>
#include <string>

namespace Ruvadi::Boot::Content
{

class DownloadOverlay final : public Engine::Component
{
public:
    // The text for these sums, or empty when nothing is to be drawn (a total below 1).
    [[nodiscard]] static std::string Text(std::int64_t downloadedBytes, std::int64_t totalBytes);

protected:
    void OnGUI() override;
};

} // namespace Ruvadi::Boot::Content
