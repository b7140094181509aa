#pragma once
// The toast service with two error shortcuts: the "not implemented" text, and an error toast that is never held back
// at start and goes before every other waiting entry. Main thread only.

#include "economy/storescreens/helpers/IToastService.h"

#include <string>

namespace Corvane::Helper::Toasts
{

class IErrorToastService : public virtual IToastService
{
public:
    virtual void DisplayNotImplementedMessage() = 0;
    virtual void DisplayError(const std::string& message, const std::string& noDupesId) = 0;
};

} // namespace Corvane::Helper::Toasts
