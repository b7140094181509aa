#pragma once
// The one option of a server session: whether the server must not create a new account at this login.

#include "platform/mirrin/KestroNative.h"

namespace Corvane::Platform::Mirrin
{

class SessionOptions
{
public:
    [[nodiscard]] bool PreventAccountCreation() const { return m_data.preventAccountCreation != 0; }
    void SetPreventAccountCreation(bool value) { m_data.preventAccountCreation = value ? 1 : 0; }
    [[nodiscard]] const Native::SessionOptionsData& Data() const { return m_data; }

private:
    Native::SessionOptionsData m_data{0};
};

} // namespace Corvane::Platform::Mirrin
