#pragma once
// Sent on its StaticCh by the template manager when a start looks for its cache file "gmt.dat": read (its
// templates and basis), not there, dropped as unreadable (why), or not used because there is no data folder.
// A report for the road and developer tools.

#include <cstddef>
#include <cstdint>
#include <string>

namespace Ruvadi::State
{

struct EvtGmtCacheRead
{
    enum class Outcome
    {
        Read,
        Missing,
        Dropped,
        NoDataFolder,
    };
    Outcome What = Outcome::Missing;
    std::size_t Templates = 0;     // read: the templates it held
    std::int64_t BasisBatchId = 0; // read: the batch they correspond to
    std::string Reason;            // dropped: why the file was refused
};

} // namespace Ruvadi::State
