#pragma once
// A store of one value of type T: what the newsfeed service keeps its article list in. Load fails when there is no
// stored value or it cannot be read (the store has logged why); Save fails only where the caller must hear of it.
// Implementations say their thread.

#include "core/Result.h"

#include <filesystem>

namespace Plexo::IO
{

template <typename T> class ISaveable
{
public:
    virtual ~ISaveable() = default;
    [[nodiscard]] virtual Ruvadi::Core::Result<void> Save(const T& data) = 0;
};

template <typename T> class ILoadable
{
public:
    virtual ~ILoadable() = default;
    [[nodiscard]] virtual Ruvadi::Core::Result<T> Load() = 0;
};

template <typename T> class DataHandler : public ISaveable<T>, public ILoadable<T>
{
public:
    [[nodiscard]] virtual std::filesystem::path FullPath() const = 0;
};

} // namespace Plexo::IO
