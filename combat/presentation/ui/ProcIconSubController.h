#pragma once
// One proc (status effect) icon of a combatant's row, and the pool of five that a health bar or the combat
// interface shows. An icon shows the proc's image "UI_Icon_CCOPC_" + name, a buff or debuff background in the
// fight's colours, and its count under a divider when above 1. Elements under the parent controller, ids
// "<id>.img_icon", "<id>.img_icon_buff_bg", "<id>.img_icon_debuff_bg", "<id>.img_divider", "<id>.txt_duration".
//
// The pool (ProcIconHandler) makes its five icons at once as "<prefix>proc_list.proc_0" to "...proc_4" (a health
// bar passes its own id and a dot as the prefix). A proc already shown counts up by the added count, also when all
// five icons are in use; a new proc takes a free icon (ascending slot order until icons return), placed in the
// shown list at its slot number or appended; a sixth proc is ignored. A removal counts down by one; an icon whose
// count falls below 1 leaves the list. Main thread only.
//
//     ProcIconHandler procs("enemy_controller.7.", "CombatVisuals_Controller");
//     procs.SetProc("Burning", CCOProcCategory::CCO_PC_NEGATIVE, 2);
//     procs.AddDurationToProc("Burning", -1);   // the icon shows no number now

#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Framework
{
class ImageElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Combat::Presentation
{

class ProcIconHandler;

class ProcIconSubController final : public UI::Framework::BaseSubController
{
public:
    using CCOProcCategory = Protos::Gmt::Combat::CCOProcCategory;
    // The pool of the icons, at namespace level so that its users can name it before its definition.
    using ProcIconHandler = Presentation::ProcIconHandler;

    // The elements only (the pool's form).
    ProcIconSubController(std::string id, std::string parentControllerId, std::int32_t index);
    // The elements, then the proc and its count.
    ProcIconSubController(std::string id, std::string parentControllerId, const std::string& procName,
                          CCOProcCategory procType, std::int32_t count, std::int32_t index);
    ~ProcIconSubController() override;

    // Shows the proc's image with the background of its kind: positive and negative procs get their background
    // and colours, undefined and none procs none. A type outside the enumeration is logged at Warning and shown
    // as one without a background.
    void SetNewProc(const std::string& procName, CCOProcCategory procType);
    // The count; the divider and the number show exactly above 1.
    void SetDuration(std::int32_t count);
    void AddDuration(std::int32_t delta) { SetDuration(CurrDuration + delta); }
    void Configure(const std::string& procName, CCOProcCategory procType, std::int32_t count);
    // No image, no proc, hidden, no count.
    void Reset();
    void SetDurationVisible(bool visible);
    void Dispose() override {}

    std::optional<std::string> ProcId;
    std::int32_t Index = 0;
    std::int32_t CurrDuration = 0;

    [[nodiscard]] UI::Framework::ImageElement& ProcIcon() const { return *_procIcon; }
    [[nodiscard]] UI::Framework::ImageElement& BuffBackground() const { return *_procBuffBg; }
    [[nodiscard]] UI::Framework::ImageElement& DebuffBackground() const { return *_procDebuffBg; }
    [[nodiscard]] UI::Framework::ImageElement& Divider() const { return *_dividerImg; }
    [[nodiscard]] UI::Framework::TextElement& DurationText() const { return *_durationTxt; }

    [[nodiscard]] static const Ruvadi::Core::LogGroup& Log();

private:
    std::shared_ptr<UI::Framework::ImageElement> _procIcon;
    std::shared_ptr<UI::Framework::ImageElement> _procBuffBg;
    std::shared_ptr<UI::Framework::ImageElement> _procDebuffBg;
    std::shared_ptr<UI::Framework::ImageElement> _dividerImg;
    std::shared_ptr<UI::Framework::TextElement> _durationTxt;
    std::string _parentControllerId;
};

class ProcIconHandler
{
public:
    using CCOProcCategory = Protos::Gmt::Combat::CCOProcCategory;
    static constexpr std::int32_t MAX_POOL_AMOUNT = 5;

    // Five free icons, "<idPrefix>proc_list.proc_<slot>" under the parent controller.
    ProcIconHandler(const std::string& idPrefix, const std::string& parentControllerId);
    ProcIconHandler(const ProcIconHandler&) = delete;
    ProcIconHandler& operator=(const ProcIconHandler&) = delete;
    ~ProcIconHandler();

    // A count of 0 is ignored; a proc already shown counts up; a new one takes a free icon, or is ignored
    // without one.
    void SetProc(const std::string& procId, CCOProcCategory type, std::int32_t count);
    // Counts the newest icon of the proc by delta; below 1 it leaves the shown list (not reset). False for a delta
    // of 0 or a proc not shown.
    bool AddDurationToProc(const std::string& procId, std::int32_t delta);
    // The newest icon of the proc is reset and freed.
    void RemoveProc(const std::string& procId);
    // Every shown icon is reset and freed.
    void ResetAll();

    // The icons shown, in display order.
    std::vector<std::shared_ptr<ProcIconSubController>> Active;

    [[nodiscard]] std::size_t FreeCount() const { return _inActive.size(); }

private:
    // By slot number; the lowest free slot is handed out first.
    std::map<std::int32_t, std::shared_ptr<ProcIconSubController>> _inActive;
};

} // namespace Ruvadi::Combat::Presentation
