#pragma once
// A value of some object reached through a getter and a setter, with the object as the target that kills by
// target find and, when given, a token that expires when the object goes. The UI shortcuts take one, so that any
// component (an image, a canvas group, a rect transform, a scroll view, a slider) is one line away:
//
//     Accessor<float>{[&group] { return group.Alpha; }, [&group](float a) { group.Alpha = a; }, &group, life}

#include <functional>
#include <memory>

namespace Ruvadi::Engine
{

template <typename T> struct Accessor
{
    std::function<T()> Get;
    std::function<void(T)> Set;
    const void* Target = nullptr;
    std::weak_ptr<const void> Life;
};

} // namespace Ruvadi::Engine
