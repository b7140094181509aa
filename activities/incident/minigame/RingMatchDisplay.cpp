/*
 * Builds the ring match display and the small object templates it copies. Register stores a
 * builder under the content address; when that runs, Build instantiates the layout, looks up its
 * nodes by path, lets BindTemplates fill the new RingMatchUI and only then attaches it to the
 * root. Each small template holds a function that creates its object on instantiation, so binding
 * the templates puts nothing into the scene.
 */
#include "activities/incident/minigame/RingMatchDisplay.h"

#include "activities/incident/minigame/DrawScalingImage.h"
#include "activities/incident/minigame/DrawScalingRing.h"
#include "activities/incident/minigame/ImageSizeHelper.h"
#include "activities/incident/minigame/RingMatchUI.h"
#include "core/LogGroup.h"
#include "engine/AssetTable.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ScreenInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/controls/RingDrawerUI.h"

#include <string>

namespace Ruvadi::Activities::Incident
{

namespace
{

// Far below the scene, so that no other camera sees the rings this one draws.
constexpr Engine::Vector3 kLineCameraPosition{0.0f, -10000.0f, 0.0f};

std::shared_ptr<Engine::ObjectTemplate> LineCamera()
{
    return std::make_shared<Engine::ObjectTemplate>("RingMatchLineCamera",
                                                    [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                    {
                                                        Engine::GameObject& object = runtime.CreateObject("LineCamera");
                                                        auto& camera = object.AddComponent<Engine::Camera>();
                                                        // The orthographic size is half the height of the
                                                        // view: a screen 2400 pixels high gives 1200, so
                                                        // 2400 units are visible. The height is read when
                                                        // the camera is created.
                                                        camera.Orthographic = true;
                                                        // One world unit a screen pixel: the ring widths the drawer
                                                        // gives in pixels draw as wide at any depth.
                                                        camera.OrthographicSize =
                                                            static_cast<float>(runtime.Screen().Height) / 2.0f;
                                                        // Clearing only depth keeps the picture drawn by
                                                        // earlier cameras, so the rings appear on top of it.
                                                        camera.ClearFlags = Engine::CameraClearFlags::Depth;
                                                        camera.Depth = 40.0f;
                                                        // The mask has one bit for each layer: layer 5 gives
                                                        // 1 << 5 = 32. LineRing puts its objects on the same
                                                        // layer, and a ring on another one would not be
                                                        // drawn by this camera.
                                                        camera.CullingMask = 1 << RingMatchDisplay::kLineLayer;
                                                        object.GetTransform().LocalPosition = kLineCameraPosition;
                                                        return object;
                                                    });
}

template <class Ring> std::shared_ptr<Engine::ObjectTemplate> LineRing(const char* name, Engine::Color color)
{
    // The lambda captures name as a pointer, not a copy of the text, so the text must outlive the
    // template; BindTemplates passes string literals.
    return std::make_shared<Engine::ObjectTemplate>(name,
                                                    [name, color](Engine::Runtime& runtime) -> Engine::GameObject&
                                                    {
                                                        Engine::GameObject& object = runtime.CreateObject(name);
                                                        object.SetLayer(RingMatchDisplay::kLineLayer);
                                                        auto& line = object.AddComponent<Engine::LineRenderer>();
                                                        line.StartColor = color;
                                                        line.EndColor = color;
                                                        object.AddComponent<Ring>();
                                                        return object;
                                                    });
}

template <class Picture> std::shared_ptr<Engine::ObjectTemplate> PictureRing(const char* name)
{
    return std::make_shared<Engine::ObjectTemplate>(name,
                                                    [name](Engine::Runtime& runtime) -> Engine::GameObject&
                                                    {
                                                        Engine::GameObject& object = runtime.CreateObject(name);
                                                        object.AddComponent<Engine::RectTransform>();
                                                        // The picture must not take raycasts, or it could
                                                        // catch taps meant for the tap button.
                                                        object.AddComponent<Engine::Image>().SetRaycastTarget(false);
                                                        // Added last, because ImageSizeHelper looks up the
                                                        // image and the rectangle in its Awake and does not
                                                        // look again.
                                                        object.AddComponent<Picture>();
                                                        return object;
                                                    });
}

} // namespace

void RingMatchDisplay::Register(Engine::Runtime& runtime)
{
    // Nothing is loaded at registration; the null layout makes Build load the document each time
    // the builder runs.
    runtime.Content().Register(std::string(kAddress),
                               [](Engine::Runtime& rt) -> Engine::GameObject& { return Build(rt, nullptr); });
}

Engine::GameObject& RingMatchDisplay::Build(Engine::Runtime& runtime, const Engine::ObjectTemplate* layout)
{
    // Owns a template loaded here until Build returns, since layout is only a raw pointer into it.
    std::shared_ptr<Engine::ObjectTemplate> loaded;
    if (layout == nullptr)
    {
        std::string error;
        loaded = Engine::LayoutContent::Load(runtime, kDocument, &error);
        if (loaded == nullptr)
        {
            RingMatchUI::Log().Error("The ring match display does not build: {0}", error);
            // The return type is a reference, so a failed load still has to hand back an object.
            return runtime.CreateObject(std::string(kAddress));
        }
        layout = loaded.get();
    }
    Engine::GameObject& root = layout->Instantiate(runtime, nullptr);
    auto ui = std::make_shared<RingMatchUI>();
    // These paths must match the node names in the layout document, so renaming or moving a node
    // there needs the same change here.
    ui->_dynamicCanvas = Engine::LayoutPaths::FindObject(root, "DynamicCanvas");
    ui->_staticCanvas = Engine::LayoutPaths::FindObject(root, "StaticCanvas");
    ui->_debugText = Engine::MakeWeakRef(Engine::LayoutPaths::Find<Engine::Text>(root, "Message/Text"));
    ui->_imageFeedback = Engine::MakeWeakRef(Engine::LayoutPaths::Find<Engine::Image>(root, "Feedback"));
    ui->_playerInput = Engine::MakeWeakRef(Engine::LayoutPaths::Find<Engine::Button>(root, "TapButton"));
    ui->_pointsGained = Engine::MakeWeakRef(Engine::LayoutPaths::Find<Engine::Text>(root, "Scores/Points"));
    ui->_starsEarned = Engine::MakeWeakRef(Engine::LayoutPaths::Find<Engine::Text>(root, "Scores/Stars"));
    BindTemplates(*ui);
    // Attached after all fields are set, so that whatever the component does on joining the root
    // finds them bound. The move empties ui, so it cannot be used afterwards.
    root.Attach(std::move(ui));
    return root;
}

// Touches only the template fields and needs no layout, so it can also serve a RingMatchUI that
// Build did not make.
void RingMatchDisplay::BindTemplates(RingMatchUI& target)
{
    RingMatchUI* ui = &target;
    ui->_lineRendererCamera = LineCamera();
    ui->_movingRing = LineRing<DrawScalingRing>("MovingRing", Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    // Both zones share one green; alpha 1.0 against 0.3 makes the good zone fainter than the
    // target zone.
    ui->_targetRingOverlay = LineRing<UI::Controls::RingDrawerUI>("TargetZone", Engine::Color(0.3f, 0.9f, 0.4f, 1.0f));
    ui->_normalRingOverlay = LineRing<UI::Controls::RingDrawerUI>("GoodZone", Engine::Color(0.3f, 0.9f, 0.4f, 0.3f));
    // The sprite counterparts of the line rings take no colour here: DrawScalingImage gets its
    // sprite and colours in Configure, and ImageSizeHelper its sprite in AssignImage.
    ui->_movingCircle = PictureRing<DrawScalingImage>("MovingCircle");
    ui->_targetCircleOverlay = PictureRing<ImageSizeHelper>("TargetZonePicture");
    ui->_normalCircleOverlay = PictureRing<ImageSizeHelper>("GoodZonePicture");
}

} // namespace Ruvadi::Activities::Incident
