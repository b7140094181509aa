#pragma once
// The loading screen's progress bar: in turn, a content download started from the settings screen, the start of
// the game's systems, the download of content bundles and the loading of scenes, each with its header and
// sub-text, and an ellipsis that counts 1, 2, 3, 0 dots every 0.4 s. A hidden troubleshooting panel shows the player
// id and one dot per system; the help button opens the support desk's FAQ.
//
// A component on the loading screen's document: enabled with the screen, it resets, hears EvtAssetDownloading and
// EvtSceneLoading and starts the ellipsis; disabled, it resets; in each LateUpdate it refreshes the bar from the
// system manager and the download tracker. Its references are the document's objects (Bind finds them by path).
// Main thread only.

#include "core/ChList.h"
#include "engine/Component.h"
#include "engine/RoutineHost.h"
#include "engine/WeakRef.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class ObjectTemplate;
class RectTransform;
class Text;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Screens
{

class TempSystemStatus;

class SliderLoadProgress final : public Engine::Component
{
public:
    static constexpr const char* HELPSHIFT_ENTRYPOINT_SETTINGS_SCREEN = "Logged-in_Main-Menu";
    static constexpr double kEllipsisStepSeconds = 0.4;
    static constexpr std::int64_t kBytesPerMegabyte = 1048576;
    static constexpr const char* kTroubleshootingNote =
        "\n\nPlease send a screenshot of this to our developer team if you are having trouble logging in.";

    // The bar is a fill rectangle whose right anchor is the value.
    struct References
    {
        Engine::RectTransform* Slider = nullptr;
        Engine::Text* LoadingBarHeaderText = nullptr;
        Engine::Text* LoadingBarSubText = nullptr;
        Engine::Text* LoadingBarEllipsisText = nullptr;
        std::shared_ptr<const Engine::ObjectTemplate> SystemStatusPrefab;
        Engine::Transform* SystemStatusParent = nullptr;
        Engine::Text* StatusText = nullptr;
        Engine::GameObject* StatusRect = nullptr;
    };

    // The paths of the document's objects below the screen.
    static constexpr const char* kBarFillPath = "Content/Bar/Fill";
    static constexpr const char* kHeaderPath = "Content/Header";
    static constexpr const char* kSubTextPath = "Content/Message";
    static constexpr const char* kEllipsisPath = "Content/Ellipsis";
    static constexpr const char* kStatusRectPath = "Troubleshooting";
    static constexpr const char* kStatusTextPath = "Troubleshooting/Status";
    static constexpr const char* kStatusParentPath = "Troubleshooting/Dots";
    static constexpr const char* kHelpButtonPath = "Content/Buttons/Help";
    static constexpr const char* kTroubleshootingButtonPath = "Content/Buttons/Troubleshooting";

    // Called with the bar and the sub-text each time the sub-text changes.
    using SubTextListener = std::function<void(float bar, const std::string& subText)>;

    void SetReferences(References references) { m_references = std::move(references); }
    // Takes the references from the document's paths and wires its help and troubleshooting buttons; a missing
    // object is logged and left unset (that part of the screen does nothing).
    void Bind(Engine::GameObject& screen, std::shared_ptr<const Engine::ObjectTemplate> dotTemplate);
    void SetSubTextListener(SubTextListener listener) { m_onSubText = std::move(listener); }

    void ToggleTroubleShooting(bool toggle);
    void OpenHelpshift();
    // The bar, header and sub-text for the current figures; run once per frame after the frame's updates.
    void Refresh();

    void OnAssetDownloading(std::int64_t downloaded, std::int64_t total);
    void OnSceneLoading(const std::string& sceneName, float percentage);

    [[nodiscard]] float BarValue() const { return m_bar; }
    [[nodiscard]] const std::string& Header() const { return m_header; }
    [[nodiscard]] const std::string& SubText() const { return m_subText; }
    [[nodiscard]] int EllipsisCount() const { return m_ellipsisCount; }
    [[nodiscard]] bool TroubleShootingShown() const { return m_troubleShootingScreenEnabled; }
    // The live dots, in the systems' order.
    [[nodiscard]] std::vector<TempSystemStatus*> SystemStatuses() const;
    [[nodiscard]] float SceneLoadPercent() const { return m_sceneLoadPercent; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Reset();
    void Show(float bar, std::string subText, const char* header);
    void SetBar(float value);
    Engine::RoutineWait EllipsisStep();
    void CreateDots();
    void DestroyDots();

    References m_references;
    SubTextListener m_onSubText;
    std::vector<Engine::WeakRef<TempSystemStatus>> m_systemStatuses;
    bool m_troubleShootingScreenEnabled = false;
    float m_manualDownloadPercent = 1.0F;
    std::int64_t m_manualDownloadCurrentMb = 0;
    std::int64_t m_manualDownloadTotalMb = 0;
    float m_sceneLoadPercent = 1.0F;
    std::map<std::string, float, std::less<>> m_sceneLoadingList;
    Engine::RoutineId m_ellipsisAnimation = Engine::RoutineHost::kRefused;
    int m_ellipsisCount = 0;
    bool m_ellipsisStarted = false;
    Core::ChList m_ch;
    float m_bar = 0.0F;
    std::string m_header;
    std::string m_subText;
    bool m_subTextShown = false;
};

} // namespace Ruvadi::UI::Screens
