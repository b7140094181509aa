#include "app/ServiceTable.h"

#include "core/Format.h"

namespace Ruvadi::App
{

Core::Result<void> ServiceTable::InstallAll()
{
    for (; m_installed < m_rows.size(); ++m_installed)
    {
        const auto& row = m_rows[m_installed];
        if (!row.Install)
            continue;
        Core::Result<void> installed = Core::Result<void>::Ok();
        {
            const auto recording = m_journals[m_installed].Record();
            installed = row.Install();
        }
        if (!installed)
        {
            // What the row started and filled before it failed must not outlive the start that failed: its hooks
            // run as for an installed row, so they must bear a row that stopped half-way.
            ClearRow(m_installed);
            return Core::Result<void>::Fail(installed.Error().Code,
                                            Core::Format("{0}: {1}", row.Name, installed.Error().Message));
        }
    }
    return Core::Result<void>::Ok();
}

void ServiceTable::ClearRow(std::size_t index)
{
    const auto& row = m_rows[index];
    if (row.Clear)
        row.Clear();
    m_journals[index].Clear();
    if (row.Release)
        row.Release();
}

void ServiceTable::ClearAll()
{
    while (m_installed > 0)
    {
        --m_installed;
        ClearRow(m_installed);
    }
}

} // namespace Ruvadi::App
