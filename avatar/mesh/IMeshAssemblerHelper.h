#pragma once
// A component of a template that takes part in mesh assembly: told of each new instance the assembler makes from
// the template. Main thread only.

namespace Ruvadi::Avatar::Mesh
{

class IMeshInstance;

class IMeshAssemblerHelper
{
public:
    virtual ~IMeshAssemblerHelper() = default;
    virtual void SetInstanceData(IMeshInstance& instance) = 0;
};

} // namespace Ruvadi::Avatar::Mesh
