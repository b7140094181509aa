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

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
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

// One operation observed on an element of its own, made by make(fixture) under a fixture of its own, once the
// construction's own notification, if any, has gone out: the notification kinds heard within the operation, then
// all of them once one more update pass has run, and the records read.
template <typename E> struct Observed
{
    std::unique_ptr<ElementFixture> Fixture;
    std::shared_ptr<E> Element;
    std::vector<std::string> Within;
    std::vector<std::string> All;
    std::vector<typename ElementProbeOf<typename E::Record>::Seen> Notifications;
};
template <typename E, typename Make, typename Operate> Observed<E> Observe(const Make& make, const Operate& operate)
{
    Observed<E> observed;
    observed.Fixture = std::make_unique<ElementFixture>();
    observed.Element = make(*observed.Fixture);
    auto& probe = observed.Fixture->Probe(observed.Element);
    observed.Fixture->Pass();
    probe.Clear();
    operate(*observed.Element);
    observed.Within = probe.Kinds();
    observed.Fixture->Pass();
    observed.All = probe.Kinds();
    observed.Notifications = probe.Notifications;
    return observed;
}

// Each row observed on an element of its own (Observe).
template <typename E, typename Make> void RunOperationTable(const Make& make, const std::vector<OperationRow<E>>& rows)
{
    for (const OperationRow<E>& row : rows)
    {
        SCOPED_TRACE(row.Name);
        const Observed<E> seen = Observe<E>(make, row.Operate);
        switch (row.Kind)
        {
        case Notified::Deferred:
            EXPECT_TRUE(seen.Within.empty()) << "the control hears of it only in the pass";
            EXPECT_EQ(seen.All, std::vector<std::string>{"deferred"});
            break;
        case Notified::Immediate:
        case Notified::Pulse:
            EXPECT_EQ(seen.Within, std::vector<std::string>{"immediate"});
            EXPECT_EQ(seen.All, seen.Within) << "nothing more in the pass";
            break;
        case Notified::None:
            EXPECT_TRUE(seen.All.empty());
            break;
        }
        if (row.Kind == Notified::Pulse)
        {
            EXPECT_TRUE(static_cast<bool>(row.After)) << "a pulse row says what the field is reset to";
        }
        if (row.Seen)
        {
            if (row.Kind == Notified::None)
                row.Seen(*seen.Element, seen.Element->GetData());
            else if (!seen.Notifications.empty())
                row.Seen(*seen.Element, seen.Notifications.front().Data);
        }
        if (row.After)
            row.After(seen.Element->GetData());
    }
}

// Operations given with the notification kinds they produce, within them and in the pass after them, in order: for
// rows of several operations or of kinds that one Notified does not name.
template <typename E> struct OperationCase
{
    using Data = ElementRecord<typename E::Record>;

    std::string Name;
    std::function<void(E&)> Apply;
    std::vector<std::string> Kinds;              // within the operations, then in the pass after them
    std::function<void(const Data&)> Seen = {};  // the record read at the last notification
    std::function<void(const Data&)> After = {}; // the record once the pass is over
};

template <typename E>
void RunOperations(const std::function<std::shared_ptr<E>(ElementFixture&)>& make,
                   const std::vector<OperationCase<E>>& cases)
{
    for (const OperationCase<E>& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const Observed<E> seen = Observe<E>(make, c.Apply);
        EXPECT_EQ(seen.All, c.Kinds);
        if (c.Seen)
        {
            if (seen.Notifications.empty())
                ADD_FAILURE() << "no notification to read the record of";
            else
                c.Seen(seen.Notifications.back().Data);
        }
        if (c.After)
            c.After(seen.Element->GetData());
    }
}

// An interaction through the tutorial gate, once per way the gate can end: let through at once (with and without the
// feature callback set), dropped while another step resolves, and kept by the tutorial until its step completes.
// Each on an element of its own: setCallback(element, note) gives it a callback that calls note() (and checks what
// it is told), interact(element) reports the interaction. The gate is asked once, with `asked` ("ID/INDEX"); the
// callback runs, between the two UI interaction triggers of fullId, exactly when the gate lets the interaction
// through, at once or when the kept continuation runs. check(element, through), when given, adds the element's own
// checks once the interaction is over.
template <typename E, typename Make, typename SetCallback, typename Interact, typename Check = std::nullptr_t>
void RunGateCases(const Make& make, const SetCallback& setCallback, const Interact& interact, const std::string& asked,
                  const std::string& fullId, const Check& check = nullptr)
{
    using Answer = GateTutorials::Answer;
    struct GateCase
    {
        const char* Name;
        Answer Given;
        bool CallbackSet;
    };
    const std::vector<std::string> around = {"before " + fullId, "after " + fullId};
    for (const GateCase& c : {GateCase{"let through", Answer::RunAtOnce, true},
                              GateCase{"let through without a callback", Answer::RunAtOnce, false},
                              GateCase{"dropped while another step resolves", Answer::Drop, true},
                              GateCase{"kept until its step completes", Answer::Keep, true}})
    {
        SCOPED_TRACE(c.Name);
        ElementFixture fixture;
        const std::shared_ptr<E> element = make(fixture);
        int ran = 0;
        if (c.CallbackSet)
            setCallback(*element, [&ran] { ++ran; });
        fixture.Tutorials().Given = c.Given;
        interact(*element);
        const bool through = c.Given == Answer::RunAtOnce;
        EXPECT_EQ(ran, through && c.CallbackSet ? 1 : 0);
        EXPECT_EQ(fixture.TriggerLines(), through ? around : std::vector<std::string>{});
        EXPECT_EQ(fixture.Tutorials().Asked, std::vector<std::string>{asked});
        if (c.Given == Answer::Keep)
        {
            const std::function<void()> kept = fixture.Tutorials().Kept;
            ASSERT_TRUE(static_cast<bool>(kept));
            kept();
            EXPECT_EQ(ran, 1);
            EXPECT_EQ(fixture.TriggerLines(), around);
        }
        if constexpr (!std::is_same_v<Check, std::nullptr_t>)
            check(*element, through || c.Given == Answer::Keep);
    }
}

} // namespace Ruvadi::UI::Framework::Testing
