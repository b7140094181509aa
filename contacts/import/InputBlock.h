#pragma once
// The contact-import screens raise the screen framework's InputBlock (login/gui/InputBlock.h): one raise of the
// library's input blocker, lowered exactly once.

#include "login/gui/InputBlock.h"

namespace Corvane::Platform::AddressBookImport::Internal
{
using InputBlock = GuiFrameworkCommon::InputBlock;
} // namespace Corvane::Platform::AddressBookImport::Internal
