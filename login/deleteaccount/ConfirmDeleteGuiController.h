#pragma once
// The screen of a phone without a device lock: the player types the game's code name to confirm. The delete
// button is live only while the input holds text; a matching name (exact, case-sensitive) sends the deletion
// request once and keeps the input and the button locked; a wrong one shows the incorrect-name text and unlocks
// the input. A code name longer than 15 UTF-16 units is cut before the first character that does not fit, never
// inside one. Main thread.

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "login/deleteaccount/DeleteAccountScreen.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Corvane::Platform::DeleteAccount
{

class ConfirmDeleteGuiController final : public DeleteAccountScreen
{
public:
    static constexpr const char* kName = "Confirm delete";
    static constexpr const char* DefaultConfirmName = "DELETE";
    static constexpr std::size_t kMaxConfirmNameUtf16Units = 15;

    Text confirmDeleteTitle;
    Text confirmDeletePrompt;
    Text confirmDeleteTypeName;
    Text confirmDeleteIncorrect;
    Text confirmDeleteButtonDelete;
    Text confirmDeleteButtonCancel;
    Ruvadi::Engine::WeakRef<Ruvadi::Engine::Text> confirmDeleteIncorrectTextObject;
    Ruvadi::Engine::WeakRef<Ruvadi::Engine::Text> confirmDeleteTypeNameTextObject;
    Ruvadi::Engine::WeakRef<Ruvadi::Engine::Button> deleteButtonObject;
    Ruvadi::Engine::WeakRef<Ruvadi::Engine::InputField> nameInputObject;

    void Initialize(const ObjectLocator& locator, const std::string& confirmName, std::function<void()> onDelete,
                    std::function<void()> onCancel);

    void OnDelete();
    void OnCancel();
    void NameInputChanged(const std::string& input);

    [[nodiscard]] const std::string& ConfirmName() const { return _confirmName; }
    // The longest start of the text that fits in the units, cut between characters.
    [[nodiscard]] static std::string CutToUtf16Units(std::string_view text, std::size_t units);

private:
    std::function<void()> _onDelete;
    std::function<void()> _onCancel;
    std::string _confirmName;
    bool m_deleteSent = false;
};

} // namespace Corvane::Platform::DeleteAccount
