#include "map/tiles/GroundMapTileBuilder.h"

#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <deque>
#include <string>

namespace Ruvadi::Map::Tiles
{
namespace
{

using Corvane::Platform::Keelmark::IMapTile;

// The waiting pieces and their holder, per runtime. Pieces are held by pointer and life token: one destroyed while
// it waited (or the holder with them) is passed over, never touched.
struct GroundCache
{
    explicit GroundCache(Engine::Runtime& /*runtime*/) {}

    struct Piece
    {
        Engine::GameObject* Object = nullptr;
        std::weak_ptr<const void> Life;
    };

    Engine::GameObject* Root = nullptr;
    std::weak_ptr<const void> RootLife;
    std::deque<Piece> Pieces;

    Engine::Transform& RootTransform(Engine::Runtime& runtime)
    {
        if (Root == nullptr || RootLife.expired())
        {
            Root = &runtime.CreateObject(std::string(GroundMapTileBuilder::kCacheName));
            runtime.DontDestroyOnLoad(*Root);
            Root->SetActive(false);
            RootLife = Root->LifeToken();
            Pieces.clear(); // they went with the old holder
        }
        return Root->GetTransform();
    }

    Engine::GameObject* Take()
    {
        while (!Pieces.empty())
        {
            const Piece piece = Pieces.front();
            Pieces.pop_front();
            if (!piece.Life.expired() && !piece.Object->IsDestroyed())
                return piece.Object;
        }
        return nullptr;
    }
};

} // namespace

TileBuildContext GroundMapTileBuilder::OnBuild(const IMapTile& /*tile*/, Engine::Transform& root)
{
    if (m_groundPrefab == nullptr)
        return {};
    Engine::Runtime& runtime = GetRuntime();
    auto& cache = runtime.Extension<GroundCache>();
    cache.RootTransform(runtime);
    Engine::GameObject* piece = cache.Take();
    if (piece == nullptr)
        piece = &m_groundPrefab->Instantiate(runtime, &root, Engine::InstantiateSpace::KeepLocalPose);
    else
        piece->GetTransform().SetParent(&root);
    // A waiting piece may still wear the look of before a material switch; every piece laid wears the current one.
    if (m_material != nullptr)
        if (auto* renderer = piece->GetComponent<Engine::MeshRenderer>(); renderer != nullptr)
            renderer->SetMaterial(m_material);
    return TileBuildContext(*piece);
}

TileBuildContext GroundMapTileBuilder::OnRebuild(const IMapTile& tile, Engine::Transform& root,
                                                 const TileBuildContext& kept)
{
    // A piece that is no longer the tile's (gone, or moved away) is not touched.
    Engine::GameObject* piece = kept.KeptUnder(root);
    if (piece == nullptr)
        return OnBuild(tile, root);
    if (m_groundPrefab == nullptr)
    {
        OnDestroy(tile, kept);
        return {};
    }
    // Last among the tile's children, where a piece laid now would go.
    piece->GetTransform().SetAsLastSibling();
    if (m_material != nullptr)
        if (auto* renderer = piece->GetComponent<Engine::MeshRenderer>(); renderer != nullptr)
            renderer->SetMaterial(m_material);
    return TileBuildContext(*piece);
}

void GroundMapTileBuilder::OnDestroy(const IMapTile& /*tile*/, const TileBuildContext& ctx)
{
    Engine::GameObject* piece = ctx.Object();
    if (piece == nullptr)
        return;
    Engine::Runtime& runtime = GetRuntime();
    auto& cache = runtime.Extension<GroundCache>();
    Engine::Transform& cacheRoot = cache.RootTransform(runtime);
    // A piece returned twice would be handed to two tiles.
    if (piece->GetTransform().Parent() == &cacheRoot)
        return;
    piece->GetTransform().SetParent(&cacheRoot);
    cache.Pieces.push_back({piece, piece->LifeToken()});
}

void GroundMapTileBuilder::SwitchBuilderMaterial(std::shared_ptr<Engine::Material> newMaterial)
{
    m_material = std::move(newMaterial);
}

std::shared_ptr<Engine::Component> GroundMapTileBuilder::Clone() const
{
    auto copy = std::make_shared<GroundMapTileBuilder>();
    copy->m_groundPrefab = m_groundPrefab;
    copy->m_material = m_material;
    return copy;
}

} // namespace Ruvadi::Map::Tiles
