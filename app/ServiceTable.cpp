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
        if (auto installed = row.Install(); !installed)
            return Core::Result<void>::Fail(installed.Error().Code,
                                            Core::Format("{0}: {1}", row.Name, installed.Error().Message));
    }
    return Core::Result<void>::Ok();
}

void ServiceTable::ClearAll()
{
    while (m_installed > 0)
    {
        --m_installed;
        if (const auto& clear = m_rows[m_installed].Clear)
            clear();
    }
}

} // namespace Ruvadi::App
