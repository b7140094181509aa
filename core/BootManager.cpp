#include "core/BootManager.h"

#include "core/Format.h"
#include "core/ISystemManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/SlotJournal.h"
#include "engine/EngineLog.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>

namespace Ruvadi::Core
{
namespace
{

// Primary weight of one character: punctuation, then digits, then letters without regard to case.
int Weight(unsigned char c)
{
    if (std::isalpha(c))
        return 2000 + std::tolower(c);
    if (std::isdigit(c))
        return 1000 + c;
    return c; // "." (46) and ":" (58) and other punctuation come first
}

} // namespace

const LogGroup& BootManager::Log()
{
    static const LogGroup& s_log = LogGroup::Create("core.boot_manager", LogLevel::Error);
    return s_log;
}

int BootManager::CompareKeys(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i)
    {
        const int wa = Weight(static_cast<unsigned char>(a[i]));
        const int wb = Weight(static_cast<unsigned char>(b[i]));
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // Equal without regard to case: the first difference in case decides, lower case first.
    for (std::size_t i = 0; i < common; ++i)
    {
        if (a[i] != b[i])
            return std::islower(static_cast<unsigned char>(a[i])) ? -1 : 1;
    }
    return 0;
}

bool BootManager::PriorityMethodPair::operator<(const PriorityMethodPair& other) const
{
    if (Priority != other.Priority)
        return Priority < other.Priority;
    return CompareKeys(SortKey, other.SortKey) < 0;
}

std::vector<BootManager::PriorityMethodPair> BootManager::Order(std::span<const BootMethod> table)
{
    std::vector<PriorityMethodPair> pairs;
    pairs.reserve(std::max<std::size_t>(table.size(), 100));
    for (const auto& method : table)
        pairs.push_back(PriorityMethodPair{method.Priority, method,
                                           std::string(method.TypeName) + ":" + std::string(method.MethodName)});
    std::stable_sort(pairs.begin(), pairs.end());
    return pairs;
}

Result<void> BootManager::BeforeSceneLoad(std::span<const BootMethod> table, std::span<SlotJournal> journals)
{
    if (!journals.empty() && journals.size() != table.size())
        return Result<void>::Fail(ErrorCode::Internal,
                                  Format("{0} slot journals for {1} boot methods", journals.size(), table.size()));
    const auto ordered = Order(table);
    for (std::size_t index = 0; index < ordered.size(); ++index)
    {
        const auto& pair = ordered[index];
        Log().Debug("boot {0} (priority {1})", pair.SortKey, pair.Priority);
        if (pair.Method.Method == nullptr)
            return Result<void>::Fail(ErrorCode::Internal, Format("boot method {0} has no function", pair.SortKey));
        try
        {
            std::optional<SlotJournal::Recording> recording;
            if (!journals.empty())
                recording.emplace(journals[index].Record());
            pair.Method.Method();
        }
        catch (const std::exception& e)
        {
            Engine::EngineLog::WriteException(e);
            return Result<void>::Fail(ErrorCode::Internal,
                                      Format("boot method {0} failed: {1}", pair.SortKey, ExceptionText(e)));
        }
        catch (...)
        {
            Engine::EngineLog::Write(Engine::LogType::Exception, "boot method " + pair.SortKey + " failed");
            return Result<void>::Fail(ErrorCode::Internal,
                                      Format("boot method {0} failed: unknown exception", pair.SortKey));
        }
    }
    // Absence is the boot table's fault (no row creates the system manager): reported as the boot's failure.
    auto* systems = Singleton<ISystemManager>::Get(); // Get: a table without one fails the boot
    if (systems == nullptr)
        return Result<void>::Fail(ErrorCode::Internal, "no system manager after boot");
    systems->Startup([] {});
    return Result<void>::Ok();
}

} // namespace Ruvadi::Core
