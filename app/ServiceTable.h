#pragma once
// An ordered table of services: installs them in the service locator row by row and clears them in the reverse
// order, so no service outlives what it was built on nor is used after it. Each row says how it installs; every
// slot filled and every channel value stored while a row installs is recorded in the row's own journal
// (core/SlotJournal.h), and clearing the row empties exactly those, newest first: a row never lists its clears.
// A row whose install fails stops the installing, and is cleared at once as far as it got (its hooks too); the rows
// already installed are cleared in reverse when the table is cleared or goes. Main thread.
//
//     ServiceTable table({{"IGameRpc", [] { Singleton<IGameRpc>::Set(...); return Result<void>::Ok(); }}});
//     if (auto installed = table.InstallAll(); !installed) ...

#include "core/Result.h"
#include "core/SlotJournal.h"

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
        // Optional. Before the row's slots are emptied: stops what must not run without them.
        std::function<void()> Clear = {};
        // Optional. After the row's slots are emptied: releases what stood behind them.
        std::function<void()> Release = {};
    };

    explicit ServiceTable(std::vector<Row> rows) : m_rows(std::move(rows)), m_journals(m_rows.size()) {}
    ~ServiceTable() { ClearAll(); }
    ServiceTable(const ServiceTable&) = delete;
    ServiceTable& operator=(const ServiceTable&) = delete;

    // Installs the rows not yet installed, in order; the first failure is returned, naming its row.
    [[nodiscard]] Core::Result<void> InstallAll();
    // Clears every installed row, last installed first. Installing again afterwards starts from the first row.
    void ClearAll();

    [[nodiscard]] const std::vector<Row>& Rows() const { return m_rows; }
    [[nodiscard]] std::size_t InstalledCount() const { return m_installed; }
    // What the row at index filled while it installed, until it is cleared.
    [[nodiscard]] const Core::SlotJournal& Journal(std::size_t index) const { return m_journals.at(index); }

private:
    void ClearRow(std::size_t index);

    std::vector<Row> m_rows;
    std::vector<Core::SlotJournal> m_journals; // one per row, same index
    std::size_t m_installed = 0;
};

} // namespace Ruvadi::App
