#pragma once
// Which button closed a modal: none yet (Pending), the okay button or the cancel button.

namespace Corvane::Helper::Modals
{

enum class ModalState
{
    Pending = 0,
    Okay = 1,
    Cancel = 2,
};

} // namespace Corvane::Helper::Modals
