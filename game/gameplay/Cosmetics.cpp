/*
 * Recolours turrets, tiles and shots to match the equipped shop items by overwriting the vertex
 * colours of their meshes. Turrets and tiles paint once in Awake and again from the equip event,
 * unless they carry fixed content. Shots skip the event and look up the equipped item each time
 * they are enabled. A missing item and an item with index 0 both bring the authored colours back.
 */
#include "game/gameplay/Cosmetics.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/ParticleSystem.h"
#include "game/session/Session.h"
#include "game/config/GameAssets.h"
#include "game/config/UnlockableContent.h"
#include "game/gameplay/Projectile.h"
#include "game/save/GameDatas.h"

namespace Nimbo {

const UnlockableContent* EquippedContent(UnlockableContentType type)
{
    if (!Session::isInitialized()) return nullptr;
    const auto t = static_cast<std::size_t>(type);
    const auto& infos = Session::assets().unlockableContentInfoArray;
    GameDatas& d = Session::datas();
    // The type indexes two separate arrays, the registry's and the save's, so it has to fit both.
    // A saved item index outside the registry's list also gives null, which the painting code
    // below takes as the authored look.
    if (t >= infos.size() || t >= d.unlockableContentDataArray().size()) return nullptr;
    const int index = d.GetUnlockableContentData(type).currentUnlockableContentID;
    const auto& items = infos[t].unlockableContentArray;
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return nullptr;
    return items[static_cast<std::size_t>(index)].get();
}

void Paint(const PaintedPart& part, const glm::vec4& colour)
{
    if (!part.renderer || !part.renderer->mesh) return;
    engine::gfx::Mesh& mesh = *part.renderer->mesh;
    // One colour per position keeps the two arrays the same length. Anything else that draws this
    // mesh changes colour with it.
    mesh.colors.assign(mesh.positions.size(), colour);
    mesh.MarkChanged();
}

namespace {
// The first item of a type is the authored look.
bool Authored(const UnlockableContent* item) { return !item || item->index == 0; }

void PaintAll(const std::vector<PaintedPart>& parts, const UnlockableContent* item, bool accent)
{
    for (const PaintedPart& p : parts) Paint(p, Authored(item) ? p.authored : accent ? item->accentColor : item->mainColor);
}

template <class C> engine::Subscription FollowEquip(C* self, UnlockableContentType type)
{
    // m_fixedContent is read at each event, not when subscribing, so a preview whose item is set
    // later stops following from then on.
    return GameDatas::onEquipUnlockableContent.Subscribe([self, type](UnlockableContent* item) {
        if (!self->m_fixedContent && item && item->unlockableContentType == type) self->Apply(item);
    });
}
} // namespace

void TurretSkin::Awake()
{
    Apply(m_fixedContent ? m_fixedContent : EquippedContent(UnlockableContentType::CHARACTER_SKIN));
    m_equip = FollowEquip(this, UnlockableContentType::CHARACTER_SKIN);
}

void TurretSkin::Apply(const UnlockableContent* skin)
{
    PaintAll(m_bodyParts, skin, false);
    PaintAll(m_trimParts, skin, true);
}

void TileStyle::Awake()
{
    Apply(m_fixedContent ? m_fixedContent : EquippedContent(UnlockableContentType::HAIRCUT));
    m_equip = FollowEquip(this, UnlockableContentType::HAIRCUT);
}

void TileStyle::Apply(const UnlockableContent* style)
{
    PaintAll(m_topParts, style, false);
    PaintAll(m_rimParts, style, true);
}

void ShotStyle::Awake()
{
    // These copies must be taken before OnEnable first overwrites the trail and impact, or an
    // equipped look would be kept as the authored one.
    if (m_trail) m_authoredTrail = m_trail->main.startColor;
    if (auto* projectile = GetComponent<Projectile>()) m_authoredImpact = projectile->m_impactParticles;
}

void ShotStyle::OnEnable()
{
    auto* projectile = GetComponent<Projectile>();
    // Undo what the last firing left behind first, because the early return below and an item
    // without contentToLoad both rely on the authored values being in place.
    if (m_trail) m_trail->main.startColor = m_authoredTrail;
    if (projectile) projectile->m_impactParticles = m_authoredImpact;
    const UnlockableContent* fx = EquippedContent(UnlockableContentType::ACCESSORIES);
    // A shot's mesh is its template's, shared by every shot: each new shot
    // sets it to the look equipped now, the authored one included, and leaves
    // it alone when it already has that colour.
    for (const PaintedPart& p : m_shotParts) {
        const glm::vec4 colour = Authored(fx) ? p.authored : fx->mainColor;
        const auto* mesh = p.renderer ? p.renderer->mesh.get() : nullptr;
        // The size check matters as much as the colours: a mesh with no colours, or too few for
        // its positions, has to be painted. The exact comparison works because Paint stores the
        // colour unaltered.
        if (mesh && !mesh->colors.empty() && mesh->colors.size() == mesh->positions.size() &&
            std::all_of(mesh->colors.begin(), mesh->colors.end(), [&](const glm::vec4& c) { return c == colour; }))
            continue;
        Paint(p, colour);
    }
    if (Authored(fx)) return;
    if (m_trail) m_trail->main.startColor = fx->mainColor;
    if (projectile && fx->contentToLoad) projectile->m_impactParticles = fx->contentToLoad;
}

} // namespace Nimbo
