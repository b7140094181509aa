#include "protocol/runtime/OneofSlot.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace Ruvadi::Protocol
{
namespace
{

[[nodiscard]] bool IsText(const FieldInfo& field) noexcept
{
    return field.Kind == FieldKind::String || field.Kind == FieldKind::Bytes;
}

} // namespace

namespace Detail
{

void ConstructOneofMember(const FieldInfo& field, void* storage) noexcept
{
    if (IsText(field))
    {
        ::new (storage) std::string();
    }
    else if (field.Kind == FieldKind::Message)
    {
        ::new (storage) OneofMessage();
    }
    else
    {
        // Numbers of every width are read and written with memcpy, so zero bytes are each kind's default.
        std::memset(storage, 0, sizeof(std::uint64_t));
    }
}

void CopyOneofMember(const FieldInfo& field, void* storage, const void* source)
{
    if (IsText(field))
    {
        ::new (storage) std::string(*std::launder(static_cast<const std::string*>(source)));
    }
    else if (field.Kind == FieldKind::Message)
    {
        auto* holder = ::new (storage) OneofMessage();
        const void* value = std::launder(static_cast<const OneofMessage*>(source))->RawValue();
        if (value != nullptr)
        {
            // The slot takes the member only once the copy is whole: a copy that throws leaves nothing behind.
            try
            {
                field.Message->Ops->Assign(holder->RawEnsure(*field.Message->Ops), value);
            }
            catch (...)
            {
                holder->RawReset(*field.Message->Ops);
                throw;
            }
        }
    }
    else
    {
        std::memcpy(storage, source, sizeof(std::uint64_t));
    }
}

void MoveOneofMember(const FieldInfo& field, void* storage, void* source) noexcept
{
    if (IsText(field))
    {
        ::new (storage) std::string(std::move(*std::launder(static_cast<std::string*>(source))));
    }
    else if (field.Kind == FieldKind::Message)
    {
        ::new (storage) OneofMessage();
        std::launder(static_cast<OneofMessage*>(storage))->Adopt(*std::launder(static_cast<OneofMessage*>(source)));
    }
    else
    {
        std::memcpy(storage, source, sizeof(std::uint64_t));
    }
}

void DestroyOneofMember(const FieldInfo& field, void* storage) noexcept
{
    if (IsText(field))
    {
        std::destroy_at(std::launder(static_cast<std::string*>(storage)));
    }
    else if (field.Kind == FieldKind::Message)
    {
        auto* holder = std::launder(static_cast<OneofMessage*>(storage));
        holder->RawReset(*field.Message->Ops);
        std::destroy_at(holder);
    }
}

const std::string& EmptyText() noexcept
{
    static const std::string empty;
    return empty;
}

} // namespace Detail
} // namespace Ruvadi::Protocol
