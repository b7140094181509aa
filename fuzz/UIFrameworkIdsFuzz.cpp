// Feeds arbitrary ids through the view controls' address builders: the player portrait URL, the icon stem of a
// template id and the list-row id of a control. The input's first byte picks the control's type and the row index
// (its value minus 8, so negative rows come up too); the rest is split at NUL bytes into the player id, the template
// id, the control's original id, the sub-controller prefix, the list control's id and the character ids of the
// list. The checks:
// - The portrait URL is empty, or the settings' base, "/", the bucket, "/", the id cut after its 2nd, 4th and 6th
//   characters, and the suffix twice; an id that is not six or more letters, digits, "-" and "_" gives the empty
//   text, so nothing else ever reaches the address.
// - The icon stem holds no "_", and is empty for an id without one.
// - The list-row id is the default form, or, for a Character control whose row is in the list, the character form.
//
// Edges (scripts/fuzz-coverage --functions, 60 s corpus): the id builders GetAvatarPortraitURL 24/48, GetIconGmtId
// 13/23, GetUIControlIdInList 22/38; the rest of the files is asset loading and control look-ups on live views
// (72/594 in all). A function whose every line runs shows well under all its edges: UBSan's checks each add a branch
// to a handler.

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "fuzz/FuzzSupport.h"
#include "state/api/ISettingsManager.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/controls/UIControlHelper.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace
{

using namespace Ruvadi;
using UI::Framework::UIAssetLoadHelper;
using UI::Framework::UIControlHelper;
using UI::Framework::UIControlType;

constexpr std::string_view kBase = "https://cdn.localhost";
constexpr std::string_view kBucket = "portraits";
constexpr std::string_view kSuffix = ".png";

class Settings final : public State::ISettingsManager
{
public:
    Settings()
    {
        m_settings.PortraitCdnUrlBase = std::string(kBase);
        m_settings.PortraitBucket = std::string(kBucket);
        m_settings.PortraitSuffix = std::string(kSuffix);
    }
    [[nodiscard]] const Protos::GlobalSettingsProto* GetSettings() const override { return &m_settings; }
    [[nodiscard]] const std::string& Sha1() const override { return m_sha1; }

private:
    Protos::GlobalSettingsProto m_settings;
    std::string m_sha1;
};

class Control final : public UI::Framework::IUIControl
{
public:
    Control(std::string originalId, UIControlType type) : m_originalId(std::move(originalId)), m_type(type) {}
    void Dispose() override {}
    [[nodiscard]] std::string OriginalId() override { return m_originalId; }
    [[nodiscard]] std::string Id() const override { return m_originalId; }
    void SetId(std::string) override {}
    [[nodiscard]] UIControlType UIType() const override { return m_type; }
    Core::Result<void> Register(bool) override { return Core::Result<void>::Ok(); }
    void Unregister() override {}
    [[nodiscard]] bool IsRegistered() const override { return false; }
    void OverrideSetEnabled(bool, bool, bool, const std::string&) override {}
    void OverrideSetActive(bool, bool) override {}

private:
    std::string m_originalId;
    UIControlType m_type;
};

bool IsPortraitId(std::string_view id)
{
    return id.size() >= 6 && std::all_of(id.begin(), id.end(),
                                         [](char c) {
                                             return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                                    (c >= '0' && c <= '9') || c == '-' || c == '_';
                                         });
}

void CheckPortrait(std::string_view playerId)
{
    const std::string url = UIAssetLoadHelper::GetAvatarPortraitURL(playerId);
    if (!IsPortraitId(playerId))
    {
        Fuzz::Require(url.empty());
        return;
    }
    std::string expected = std::string(kBase) + "/" + std::string(kBucket) + "/";
    expected.append(playerId.substr(0, 2)).append("/").append(playerId.substr(2, 2)).append("/");
    expected.append(playerId.substr(4, 2)).append("/").append(playerId.substr(6));
    expected.append(kSuffix).append(kSuffix);
    Fuzz::Require(url == expected);
}

void CheckIconStem(std::string_view gmtId)
{
    const std::string stem = UIAssetLoadHelper::GetIconGmtId(gmtId);
    Fuzz::Require(stem.find('_') == std::string::npos);
    if (gmtId.find('_') == std::string_view::npos)
        Fuzz::Require(stem.empty());
}

void CheckListRow(UIControlType type, int index, std::string originalId, std::string_view prefix,
                  std::string_view defaultId, const std::vector<std::string>* characters)
{
    Control control(originalId, type);
    const std::string id = UIControlHelper::GetUIControlIdInList(control, index, prefix, defaultId, characters);
    const std::string plain =
        std::string(defaultId) + "." + std::string(prefix) + std::to_string(index) + "." + originalId;
    const bool inList = characters != nullptr && index >= 0 && static_cast<std::size_t>(index) < characters->size();
    if (type == UIControlType::Character && inList)
        Fuzz::Require(id ==
                      "Character_Controller." + (*characters)[static_cast<std::size_t>(index)] + "_" + originalId);
    else
        Fuzz::Require(id == plain);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every refused id logs a line; the run has no use for them.
    (void)Core::LogGroup::Create("ui.asset_load_helper", Core::LogLevel::Off);
    (void)Core::LogGroup::Create("ui.ui_control_helper", Core::LogLevel::Off);
    Core::Singleton<State::ISettingsManager>::Set(std::make_shared<Settings>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t head = data[0];
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at <= rest.size())
    {
        const std::size_t end = std::min(rest.find('\0', at), rest.size());
        fields.push_back(rest.substr(at, end - at));
        at = end + 1;
    }
    const auto field = [&fields](std::size_t i)
    {
        return i < fields.size() ? fields[i] : std::string_view();
    };

    CheckPortrait(field(0));
    CheckIconStem(field(1));

    const auto type = static_cast<UIControlType>(head % 3);
    const int index = static_cast<int>(head >> 2) - 8;
    std::vector<std::string> characters;
    for (std::size_t i = 5; i < fields.size(); ++i)
        characters.emplace_back(fields[i]);
    const bool withList = (head & 2u) != 0;
    CheckListRow(type, index, std::string(field(2)), field(3), field(4), withList ? &characters : nullptr);
    return 0;
}
