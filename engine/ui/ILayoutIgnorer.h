#pragma once
// A component that can take its object out of its parent's layout group.

namespace Ruvadi::Engine
{

class ILayoutIgnorer
{
public:
    virtual ~ILayoutIgnorer() = default;

    [[nodiscard]] virtual bool IgnoreLayout() const = 0;
};

} // namespace Ruvadi::Engine
