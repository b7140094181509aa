#pragma once
// A table runner for the operations of one element interface: each row applies its operations to a new element
// (made, probed and past its construction notification), runs one update pass and checks the notifications the
// probe saw with their kinds, the record the probe read at the last of them, and the record afterwards. Test-only.
//
//     RunOperations<AudioElement>(
//         [](ElementFixture& f) { return f.Make<AudioElement>("audio_hit"); },
//         {{"play", [](AudioElement& e) { e.Play("hit"); }, {"immediate"},
//           [](const AudioElementData& seen) { EXPECT_EQ(seen._audioActionKey, "hit"); }}});

#include "ui/framework/tests/ElementProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework::Testing
{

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
        ElementFixture fixture;
        const std::shared_ptr<E> element = make(fixture);
        auto& probe = fixture.Probe(element);
        fixture.Pass();
        probe.Clear();
        c.Apply(*element);
        fixture.Pass();
        EXPECT_EQ(probe.Kinds(), c.Kinds);
        if (c.Seen)
        {
            if (probe.Notifications.empty())
                ADD_FAILURE() << "no notification to read the record of";
            else
                c.Seen(probe.Notifications.back().Data);
        }
        if (c.After)
            c.After(element->GetData());
    }
}

} // namespace Ruvadi::UI::Framework::Testing
