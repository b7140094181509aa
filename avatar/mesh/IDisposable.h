#pragma once
// Something that releases what it holds when its owner is done with it: model instances destroy their objects,
// attach point providers dispose what hangs on them, attachables detach and destroy themselves. Main thread only.

namespace Ruvadi::Avatar::Mesh
{

class IDisposable
{
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

} // namespace Ruvadi::Avatar::Mesh
