#pragma once
// The client's first code: orders the boot table by priority and then by "<type full name>:<method name>" (letters
// compared without regard to case first, "." and ":" before letters and digits), calls each method once, each while
// its own slot journal records if the caller keeps them, then starts every registered system. Runs once, on the main
// thread, before the first scene loads.

#include "core/BootMethod.h"
#include "core/Result.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Core
{

class LogGroup;
class SlotJournal;

class BootManager
{
public:
    struct PriorityMethodPair
    {
        std::int32_t Priority = ExecOnBoot::Default;
        BootMethod Method;
        std::string SortKey; // "Ruvadi.Core.SystemManager:Create"

        // Priority first, then the sort key.
        bool operator<(const PriorityMethodPair& other) const;
    };

    // The boot methods in the order they run.
    [[nodiscard]] static std::vector<PriorityMethodPair> Order(std::span<const BootMethod> table);

    // <0, 0 or >0 as a orders before, with or after b under the boot ordering of text.
    [[nodiscard]] static int CompareKeys(std::string_view a, std::string_view b);

    // The start hook. A boot method that throws ends the boot: the error goes to the engine's log, the methods
    // after it are not called, the systems are not started, and the result says which method failed.
    // journals: none, or one per row in the order the rows run (Order): each method's journal records what the
    // method fills, and only that (what the systems fill as they start goes to the journal recording around).
    [[nodiscard]] static Result<void> BeforeSceneLoad(std::span<const BootMethod> table,
                                                      std::span<SlotJournal> journals = {});

    [[nodiscard]] static const LogGroup& Log();
};

} // namespace Ruvadi::Core
