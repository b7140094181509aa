/*
 * Shows the player's encoded id across the screen once startup has settled. Awake detaches the
 * object, keeps it across scene loads and subscribes to the logout; Update then polls the system
 * manager until it is idle and fills the label a single time. The logout handler destroys the
 * object, so a later login needs a new one.
 */
#include "boot/services/Watermark.h"

#include "core/BuildConstants.h"
#include "core/EvtPlayerLogout.h"
#include "core/ISystemManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Base64.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "state/api/IPlayerManager.h"

namespace Ruvadi::Boot::Services
{

Watermark::Watermark(Parts parts) : Watermark(parts, Core::BuildConstants::DisplayWatermark()) {}

Watermark::Watermark(Parts parts, bool display) : m_parts(parts), m_display(display) {}

std::string Watermark::TextFor(std::string_view playerId)
{
    std::string unit = Engine::Base64Encode(playerId);
    unit += kGap;
    std::string text;
    // One allocation for the whole text: a 6-byte id gives 8 Base64 characters, 32 with the gap,
    // so 3200 in all.
    text.reserve(unit.size() * kRepeats);
    for (int i = 0; i < kRepeats; ++i)
        text += unit;
    return text;
}

void Watermark::Awake()
{
    if (!m_display)
        return;
    Owner().GetTransform().SetParent(nullptr);
    GetRuntime().DontDestroyOnLoad(Owner());
    m_waiting = true;
    _chList =
        Core::StaticCh<Core::EvtPlayerLogout>::Subscribe([this](const Core::EvtPlayerLogout&) { OnPlayerLogout(); });
}

void Watermark::Update()
{
    if (!m_waiting)
        return;
    // Without a system manager nothing is starting, so nothing is busy.
    const auto* systems = Core::Singleton<Core::ISystemManager>::Get(); // Get: none, nothing is starting
    if (systems != nullptr && systems->IsBusy())
        return;
    // Cleared before the text is filled, so later frames return at the first check and the id is
    // not read again.
    m_waiting = false;
    ShowWatermark();
}

std::string Watermark::GetWatermarkText() const
{
    return m_parts.text != nullptr ? m_parts.text->GetText() : std::string();
}

void Watermark::ShowWatermark()
{
    if (m_parts.canvas != nullptr)
        m_parts.canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceOverlay);
    // The player manager is there once the game is up; before a login the player has no id.
    const auto* players = Core::Singleton<State::IPlayerManager>::Get(); // Get: none before a login
    const std::string id = players != nullptr ? players->PlayerId().value_or(std::string()) : std::string();
    if (m_parts.text != nullptr)
        m_parts.text->SetText(TextFor(id));
    m_shown = true;
}

void Watermark::OnPlayerLogout()
{
    // Disposed here as well as in OnDestroy, so no second logout event reaches an object already
    // marked for destruction.
    _chList.Dispose();
    m_waiting = false;
    m_shown = false;
    GetRuntime().Destroy(Owner());
}

void Watermark::OnDestroy()
{
    _chList.Dispose();
}

} // namespace Ruvadi::Boot::Services
