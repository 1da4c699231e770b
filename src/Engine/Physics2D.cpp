#include "Engine/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/EngineCore.h"
#include "Engine/EngineState.h"
#include "Engine/GameObject.h"

namespace Engine {

namespace {

// The collider's world bounds when rays and presses may meet it, else false. One walk up the
// parent chain answers "active in the hierarchy" and finds the largest transform stamp, which
// says whether the bounds kept in the entry are still those of the collider's current place.
bool HittableBounds(EngineState::ColliderEntry& entry, int layerMask, Rect& bounds) {
    if (!*entry.alive) return false;  // destroyed; its parents may be gone too
    const BoxCollider2D& collider = *entry.collider;
    const GameObject& object = collider.gameObject();
    const int layer = object.Layer();
    if (layer < 0 || layer > 31) return false;
    if ((static_cast<unsigned>(layerMask) & (1u << layer)) == 0) return false;
    if (!collider.Enabled()) return false;
    const Scene* scene = object.GetScene();
    if (scene == nullptr || !scene->IsActivated()) return false;
    // A live object's parents are live (destroying one destroys its subtree at once), so only
    // the active flags need looking at.
    std::uint64_t stamp = 0;
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
        if (!o->ActiveSelf()) return false;
        stamp = std::max(stamp, o->transform().Stamp());
    }
    if (stamp != entry.stamp || collider.size != entry.size || collider.offset != entry.offset) {
        entry.bounds = collider.WorldBounds();
        entry.stamp = stamp;
        entry.size = collider.size;
        entry.offset = collider.offset;
    }
    bounds = entry.bounds;
    return true;
}

// Slab test; returns the entry distance (0 when the origin is inside) and which axis the ray
// enters through (-1 inside, 0 x, 1 y).
bool Intersect(const Rect& box, Vec2 origin, Vec2 dir, float& distance, int& axis) {
    if (box.Contains(origin)) {
        distance = 0;
        axis = -1;
        return true;
    }
    constexpr float kInf = std::numeric_limits<float>::infinity();
    float enter = -kInf;
    float exit = kInf;
    axis = -1;
    const float lo[2] = {box.x, box.y};
    const float hi[2] = {box.x + box.w, box.y + box.h};
    const float o[2] = {origin.x, origin.y};
    const float d[2] = {dir.x, dir.y};
    for (int i = 0; i < 2; ++i) {
        if (d[i] == 0) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i];
        float t2 = (hi[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            axis = i;
        }
        if (t2 < exit) exit = t2;
    }
    if (enter > exit || exit < 0 || enter < 0) return false;
    distance = enter;
    return true;
}

}  // namespace

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    RaycastHit2D hit;
    EngineState* s = EngineCore::State();
    const float length = direction.Length();
    if (s == nullptr || length == 0 || std::isnan(length)) return hit;
    const Vec2 dir{direction.x / length, direction.y / length};
    // A negative reach means "no limit", as an unset one does.
    const float reach = distance < 0 ? std::numeric_limits<float>::infinity() : distance;
    float best = std::numeric_limits<float>::infinity();
    int bestAxis = -1;
    Rect bestBox;
    for (EngineState::ColliderEntry& entry : s->colliders) {  // creation order: ties keep the first
        Rect box;
        if (!HittableBounds(entry, layerMask, box)) continue;
        float t = 0;
        int axis = -1;
        if (!Intersect(box, origin, dir, t, axis) || t > reach || t >= best) continue;
        best = t;
        bestAxis = axis;
        bestBox = box;
        hit.collider = entry.collider;
    }
    if (hit.collider == nullptr) return hit;
    hit.distance = best;
    hit.point = {origin.x + dir.x * best, origin.y + dir.y * best};
    // Put the point exactly on the face it entered by (no rounding drift off the boundary).
    if (bestAxis == 0) hit.point.x = dir.x > 0 ? bestBox.x : bestBox.x + bestBox.w;
    if (bestAxis == 1) hit.point.y = dir.y > 0 ? bestBox.y : bestBox.y + bestBox.h;
    if (bestAxis == -1) hit.point = origin;
    return hit;
}

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) {
    std::vector<BoxCollider2D*> out;
    EngineState* s = EngineCore::State();
    if (s == nullptr) return out;
    for (auto it = s->colliders.rbegin(); it != s->colliders.rend(); ++it) {  // newest first
        Rect box;
        if (HittableBounds(*it, layerMask, box) && box.Contains(point)) out.push_back(it->collider);
    }
    return out;
}

}  // namespace Engine
