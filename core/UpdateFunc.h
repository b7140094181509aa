#pragma once
// A per-frame callback with an identity: a function bound to an object. Two are equal when they are the same
// function bound to the same object, which is what IUpdateManager::Add and Remove compare. Cheap to copy; it does
// not own its object, so the object removes its callbacks before it goes.
//
//     updates.Add(UpdateFunc::Of<&SystemManager::Step>(*this));   // a member function
//     updates.Add(UpdateFunc::Of(pump));                          // an object with operator()(float)

#include "core/RepeatCall.h"
#include "core/TypeName.h"

#include <string_view>

namespace Ruvadi::Core
{

class UpdateFunc
{
public:
    using Thunk = RepeatCall (*)(void* target, float frameTime);

    UpdateFunc() = default;

    // A member function RepeatCall (T::*)(float) bound to an object.
    template <auto Method, typename T> [[nodiscard]] static UpdateFunc Of(T& object)
    {
        static constexpr Names kNames{ValueName<Method>(), TypeName<T>()};
        return UpdateFunc(
            &object, [](void* target, float frameTime) { return (static_cast<T*>(target)->*Method)(frameTime); },
            &kNames);
    }

    // An object called as RepeatCall(float); its identity is its address.
    template <typename F>
    requires requires(F& f, float t)
    {
        {
            f(t)
            } -> std::same_as<RepeatCall>;
    }
    [[nodiscard]] static UpdateFunc Of(F& callable)
    {
        static constexpr Names kNames{TypeName<F>(), {}};
        return UpdateFunc(
            &callable, [](void* target, float frameTime) { return (*static_cast<F*>(target))(frameTime); }, &kNames);
    }

    RepeatCall operator()(float frameTime) const { return m_thunk(m_target, frameTime); }
    // The parts of the call, which are also its identity (a pass compares them with the slots after a call, which
    // may have moved or emptied them).
    [[nodiscard]] Thunk Function() const { return m_thunk; }
    [[nodiscard]] void* Target() const { return m_target; }
    explicit operator bool() const { return m_thunk != nullptr; }
    bool operator==(const UpdateFunc& other) const { return m_target == other.m_target && m_thunk == other.m_thunk; }

    // The function's name, for log lines and debug views.
    [[nodiscard]] std::string_view Name() const { return m_names != nullptr ? m_names->Name : std::string_view(); }
    // The type of the object a member function is bound to (empty for a callable object), for debug views.
    [[nodiscard]] std::string_view TargetName() const
    {
        return m_names != nullptr ? m_names->TargetName : std::string_view();
    }
    [[nodiscard]] std::string_view ToString() const { return Name(); }

private:
    // The names of one bound function, made once per function at compile time, so a slot stays three words
    // wide: a frame pass over many callbacks walks them all, and narrower slots stay in the first-level cache.
    struct Names
    {
        std::string_view Name;
        std::string_view TargetName;
    };

    UpdateFunc(void* target, Thunk thunk, const Names* names) : m_target(target), m_thunk(thunk), m_names(names) {}

    void* m_target = nullptr;
    Thunk m_thunk = nullptr;
    const Names* m_names = nullptr;
};

} // namespace Ruvadi::Core
