#pragma once
// The store library's own failure: a store-info future asked for before the manager started or the facade was
// initialised fails with it. Optionally carries the failure that caused it.

#include "platform/promises/Exceptions.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace Corvane::Platform::InAppPurchases
{

class IapException : public std::runtime_error
{
public:
    IapException() : std::runtime_error("Exception of type 'Corvane.Platform.InAppPurchases.IapException' was thrown.")
    {
    }
    explicit IapException(const std::string& message) : std::runtime_error(message) {}
    IapException(const std::string& message, Promises::ExceptionPtr inner)
        : std::runtime_error(message), m_inner(std::move(inner))
    {
    }

    // The failure behind this one; null when none was given.
    [[nodiscard]] const Promises::ExceptionPtr& InnerException() const { return m_inner; }

private:
    Promises::ExceptionPtr m_inner;
};

} // namespace Corvane::Platform::InAppPurchases
