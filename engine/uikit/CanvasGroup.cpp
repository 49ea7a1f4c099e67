/*
 * Resolves the groups that apply to a node by walking from it to the top of the hierarchy; one
 * shared walk serves the alpha product and both yes/no questions.
 */
#include "engine/uikit/CanvasGroup.h"

#include "engine/core/Node.h"

namespace engine::ui {

namespace {
template <class F>
void ForEachGroup(const Node* node, F&& f)
{
    for (const Node* n = node; n; n = n->parent()) {
        bool stop = false;
        for (const auto& c : n->components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || !g->IsAlive() || !g->enabled()) continue;
            if (!f(*g)) return;
            // Recorded rather than acted on at once, so the other groups on this same node still
            // count before the walk ends.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
} // namespace

float InheritedAlpha(const Node* node)
{
    float a = 1.f;
    ForEachGroup(node, [&](const CanvasGroup& g) { a *= g.alpha; return true; });
    return a;
}

bool GroupsAllowInteraction(const Node* node)
{
    bool ok = true;
    // Returning the flag ends the walk at the first group that refuses, so a permissive ancestor
    // cannot overwrite the refusal.
    ForEachGroup(node, [&](const CanvasGroup& g) { ok = g.interactable; return ok; });
    return ok;
}

bool GroupsBlockRaycasts(const Node* node)
{
    bool ok = true;
    ForEachGroup(node, [&](const CanvasGroup& g) { ok = g.blocksRaycasts; return ok; });
    return ok;
}

} // namespace engine::ui
