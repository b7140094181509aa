#pragma once
// Arrays handed to the plug-in behind opaque handles (the entity drain's byte allocator and deallocator), and
// copies of native event records.

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

namespace Corvane::Platform::Mirrin
{

class PluginUtils
{
public:
    // Larger requests are refused: the plug-in's size is outside input.
    static constexpr std::int32_t kMaxArrayElements = 64 * 1024 * 1024;

    // A zeroed array of requestedSize elements behind a new handle, with the address of its first element. A
    // negative or huge size gives no array: null pointer and handle 0.
    template <typename T> static void ArrayAllocator(std::int32_t requestedSize, T** rawPointer, std::uintptr_t* handle)
    {
        if (rawPointer != nullptr)
            *rawPointer = nullptr;
        if (handle != nullptr)
            *handle = 0;
        if (rawPointer == nullptr || handle == nullptr || requestedSize < 0 || requestedSize > kMaxArrayElements)
            return;
        auto holder = std::make_unique<Holder<std::vector<T>>>(std::vector<T>(static_cast<std::size_t>(requestedSize)));
        *rawPointer = holder->Value.data();
        *handle = reinterpret_cast<std::uintptr_t>(static_cast<HolderBase*>(holder.release()));
    }

    // The object behind a handle, releasing the handle; empty for handle 0. Another type throws std::bad_cast
    // (the handle is released all the same).
    template <typename T> [[nodiscard]] static std::optional<T> RecoverFromHandle(std::uintptr_t handle)
    {
        if (handle == 0)
            return std::nullopt;
        std::unique_ptr<HolderBase> holder(reinterpret_cast<HolderBase*>(handle));
        auto* typed = dynamic_cast<Holder<T>*>(holder.get());
        if (typed == nullptr)
            throw std::bad_cast();
        return std::move(typed->Value);
    }
    template <typename T> [[nodiscard]] static std::vector<T> RecoverArrayFromHandle(std::uintptr_t handle)
    {
        auto array = RecoverFromHandle<std::vector<T>>(handle);
        return array ? std::move(*array) : std::vector<T>();
    }

    // A copy of the native record at the pointer (records are read by value, never kept by address).
    template <typename T> [[nodiscard]] static T RecoverPluginEventParams(const void* pointer)
    {
        T record{};
        if (pointer != nullptr)
            std::memcpy(&record, pointer, sizeof(T));
        return record;
    }

private:
    struct HolderBase
    {
        virtual ~HolderBase() = default;
    };
    template <typename T> struct Holder final : HolderBase
    {
        explicit Holder(T value) : Value(std::move(value)) {}
        T Value;
    };
};

} // namespace Corvane::Platform::Mirrin
