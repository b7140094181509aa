#pragma once
// Class-wide state that a class keeps once for the whole process, as the game's design has it (one cinematic at a
// time, one queue shared by every map entity builder), but whose contents belong to one run of the client. Every
// change goes through Edit, which notes the state in the slot journal that records now (core/SlotJournal.h), so
// the owner of the run puts it back to its default value at the run's end together with the services' slots, and a
// second run in the same process starts from the default. T is a struct of the owning class's fields (its own type
// names it in the journal) with a default value and `bool Held() const`: whether it holds anything of a run. A T
// with a `Release()` member releases what it held after it was taken out. Main thread only, like the locator.
//
//     struct HelperState { std::vector<Light> DisabledLights; bool Held() const { return !DisabledLights.empty(); } };
//     RunStatic<HelperState>::Edit().DisabledLights.push_back(light);   // reset at the run's end
//     if (RunStatic<HelperState>::Read().DisabledLights.empty()) ...    // reads note nothing

#include "core/SlotJournal.h"
#include "core/TypeName.h"

#include <utility>

namespace Ruvadi::Core
{

template <typename T> class RunStatic
{
public:
    // The state, to change it: noted in the journal that records now (once per journal).
    [[nodiscard]] static T& Edit()
    {
        SlotJournal::Note({TypeName<T>(), &s_value, &RunStatic::Reset, &RunStatic::Held});
        return s_value;
    }
    // The state, to read it.
    [[nodiscard]] static const T& Read() { return s_value; }
    // Whether it holds anything of a run.
    [[nodiscard]] static bool Held() { return s_value.Held(); }
    // Back to the default value. Taken out first: what its release runs may read or edit the state again.
    static void Reset()
    {
        T previous = std::exchange(s_value, T{});
        if constexpr (requires(T & t) { t.Release(); })
            previous.Release();
    }

private:
    static inline T s_value{};
};

} // namespace Ruvadi::Core
