#include "samples/devpanels/ExperimentDbgWindow.h"

#include "core/Singleton.h"
#include "engine/GuiRecorder.h"
#include "state/api/IGmtManager.h"

#include <string>

namespace Ruvadi::App
{

void ExperimentDbgWindow::Draw()
{
    // The panel shows the template manager's state; without one there is nothing to show.
    auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // Get: none, nothing to show
    if (gmt == nullptr)
        return;
    std::string ids;
    for (const std::int32_t id : gmt->DebugGetExperimentList())
    {
        if (!ids.empty())
            ids += ", ";
        ids += std::to_string(id);
    }
    m_gui.Label("Active Exp: ");
    m_gui.Label(ids.empty() ? "-" : ids);
    if (m_gui.Button("Download GMTs"))
        gmt->DebugDownloadGmts();
}

} // namespace Ruvadi::App
