#pragma once
// An ordered table of services: installs them in the service locator row by row and clears them in the reverse
// order, so no service outlives what it was built on nor is used after it. Each row says how its service is
// installed and cleared; a row whose install fails stops the installing, and the rows already installed are cleared
// in reverse when the table is cleared or goes. Main thread.
//
//     ServiceTable table({{"IGameRpc", [] { Singleton<IGameRpc>::Set(...); return Result<void>::Ok(); },
//                          [] { Singleton<IGameRpc>::Clear(); }}});
//     if (auto installed = table.InstallAll(); !installed) ...

#include "core/Result.h"

#include <functional>
#include <string>
#include <vector>

namespace Ruvadi::App
{

class ServiceTable
{
public:
    struct Row
    {
        std::string Name;
        std::function<Core::Result<void>()> Install;
        std::function<void()> Clear;
    };

    explicit ServiceTable(std::vector<Row> rows) : m_rows(std::move(rows)) {}
    ~ServiceTable() { ClearAll(); }
    ServiceTable(const ServiceTable&) = delete;
    ServiceTable& operator=(const ServiceTable&) = delete;

    // Installs the rows not yet installed, in order; the first failure is returned, naming its row.
    [[nodiscard]] Core::Result<void> InstallAll();
    // Clears every installed row, last installed first. Installing again afterwards starts from the first row.
    void ClearAll();

    [[nodiscard]] const std::vector<Row>& Rows() const { return m_rows; }
    [[nodiscard]] std::size_t InstalledCount() const { return m_installed; }

private:
    std::vector<Row> m_rows;
    std::size_t m_installed = 0;
};

} // namespace Ruvadi::App
