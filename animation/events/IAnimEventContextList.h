#pragma once
// A model's animation-event contexts, at most one per concrete type, as the conditions and actions look them up:
// by exact type, or (allowDerived) the first registered context whose type derives from an abstract base such as
// ProjectileTargetContext. A context whose component is gone is not found. Main thread only.
//
//     if (auto* character = ctx->GetContextObject<CharacterAnimEventContext>())
//         tags = character->GetTags();
//     auto* target = ctx->GetContextObject<ProjectileTargetContext>(true); // a derived context, never the base

#include "animation/events/IAnimEventContext.h"

#include <typeindex>
#include <typeinfo>

namespace Ruvadi::Animation::Events
{

class IAnimEventContextList
{
public:
    virtual ~IAnimEventContextList() = default;

    // With allowDerived: whether GetContextObject<T>(true) finds a live context. Without: whether a context of
    // exactly type T is registered (and live).
    template <typename T> [[nodiscard]] bool HasContextObject(bool allowDerived = false) const
    {
        return GetContextObject<T>(allowDerived) != nullptr;
    }

    // Without allowDerived: the context registered under exactly T, or none. With it: the first registered context
    // (in registration order) whose concrete type is a proper subtype of T; a context of exactly T is not found this
    // way. When a second such context exists, a warning names both types and the first stays the answer.
    template <typename T> [[nodiscard]] T* GetContextObject(bool allowDerived = false) const
    {
        // A context registered under exactly T is a T: the downcast needs no run-time check.
        if (!allowDerived)
            return static_cast<T*>(FindExact(typeid(T)));
        return dynamic_cast<T*>(FindDerived(typeid(T), &IsProperSubtype<T>));
    }

protected:
    using SubtypeTest = bool (*)(const IAnimEventContext& context);

    // The live context registered under exactly that type, or none.
    [[nodiscard]] virtual IAnimEventContext* FindExact(std::type_index type) const = 0;
    // The first live context, in registration order, that passes the test; the warning when another one also does.
    [[nodiscard]] virtual IAnimEventContext* FindDerived(std::type_index base, SubtypeTest isSubtype) const = 0;

private:
    template <typename T> static bool IsProperSubtype(const IAnimEventContext& context)
    {
        return typeid(context) != typeid(T) && dynamic_cast<const T*>(&context) != nullptr;
    }
};

} // namespace Ruvadi::Animation::Events
