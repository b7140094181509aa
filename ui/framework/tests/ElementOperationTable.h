#pragma once
// An element interface's operations as a table: each row runs one operation on a new element under a probe and
// checks how the control heard of it (deferred: once, in the next update pass; immediate: once, within the call;
// pulse: once within the call, the one-shot field reset afterwards; none: not at all) and the record it read then.
// Test-only.
//
//     RunOperationTable<TextElement>(MakeTitle, {
//         {"SetMaterial", [](TextElement& e) { e.SetMaterial("outline"); }, Notified::Deferred,
//          [](TextElement&, const TextElementData& seen) { EXPECT_EQ(seen._materialId, "outline"); }},
//     });

#include "ui/framework/tests/ElementProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Framework::Testing
{

enum class Notified
{
    Deferred,
    Immediate,
    Pulse,
    None,
};

template <typename E> struct OperationRow
{
    using Record = typename E::Record;

    OperationRow(const char* name, std::function<void(E&)> operate, Notified kind,
                 std::function<void(E&, const Record&)> seen, std::function<void(const Record&)> after = {})
        : Name(name), Operate(std::move(operate)), Kind(kind), Seen(std::move(seen)), After(std::move(after))
    {
    }

    const char* Name = "";
    std::function<void(E&)> Operate;
    Notified Kind = Notified::None;
    // The record as the control read it in the notification; for an operation without one, as it is afterwards.
    std::function<void(E&, const Record&)> Seen;
    // The record once the operation returned: required for a pulse (its field is reset), optional otherwise.
    std::function<void(const Record&)> After;
};

// The notification kinds a new element's control hears of within one update pass after its construction, and the
// records it read.
template <typename E> struct FirstPass
{
    std::vector<std::string> Kinds;
    std::vector<typename ElementProbeOf<typename E::Record>::Seen> Notifications;
};
template <typename E> FirstPass<E> RunFirstPass(ElementFixture& fixture, const std::shared_ptr<E>& element)
{
    auto& probe = fixture.Probe(element);
    fixture.Pass();
    return {probe.Kinds(), probe.Notifications};
}

// Each row on an element of its own, made by make(fixture) under a fixture of its own; the construction's own
// notification, if any, has gone out before the operation runs.
template <typename E, typename Make> void RunOperationTable(const Make& make, const std::vector<OperationRow<E>>& rows)
{
    for (const OperationRow<E>& row : rows)
    {
        SCOPED_TRACE(row.Name);
        ElementFixture fixture;
        const std::shared_ptr<E> element = make(fixture);
        auto& probe = fixture.Probe(element);
        fixture.Pass();
        probe.Clear();

        row.Operate(*element);
        const std::vector<std::string> within = probe.Kinds();
        fixture.Pass();
        const std::vector<std::string> all = probe.Kinds();

        switch (row.Kind)
        {
        case Notified::Deferred:
            EXPECT_TRUE(within.empty()) << "the control hears of it only in the pass";
            EXPECT_EQ(all, std::vector<std::string>{"deferred"});
            break;
        case Notified::Immediate:
        case Notified::Pulse:
            EXPECT_EQ(within, std::vector<std::string>{"immediate"});
            EXPECT_EQ(all, within) << "nothing more in the pass";
            break;
        case Notified::None:
            EXPECT_TRUE(all.empty());
            break;
        }
        if (row.Kind == Notified::Pulse)
        {
            EXPECT_TRUE(static_cast<bool>(row.After)) << "a pulse row says what the field is reset to";
        }
        if (row.Seen)
        {
            if (row.Kind == Notified::None)
                row.Seen(*element, element->GetData());
            else if (!probe.Notifications.empty())
                row.Seen(*element, probe.Notifications.front().Data);
        }
        if (row.After)
            row.After(element->GetData());
    }
}

} // namespace Ruvadi::UI::Framework::Testing
