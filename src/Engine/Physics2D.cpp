#include "Engine/Physics2D.h"

#include <cmath>
#include <limits>

#include "Engine/EngineCore.h"
#include "Engine/EngineState.h"
#include "Engine/GameObject.h"

namespace Engine {

namespace {

bool Hittable(const BoxCollider2D& collider, int layerMask) {
    const GameObject& object = collider.gameObject();
    const int layer = object.Layer();
    if (layer < 0 || layer > 31) return false;
    if ((static_cast<unsigned>(layerMask) & (1u << layer)) == 0) return false;
    const Scene* scene = object.GetScene();
    return collider.IsActiveAndEnabled() && scene != nullptr && scene->IsActivated();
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
    for (const Ref<BoxCollider2D>& ref : s->colliders) {  // creation order: ties keep the first
        BoxCollider2D* collider = ref.Get();
        if (collider == nullptr || !Hittable(*collider, layerMask)) continue;
        const Rect box = collider->WorldBounds();
        float t = 0;
        int axis = -1;
        if (!Intersect(box, origin, dir, t, axis) || t > reach || t >= best) continue;
        best = t;
        bestAxis = axis;
        bestBox = box;
        hit.collider = collider;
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
        BoxCollider2D* collider = it->Get();
        if (collider == nullptr || !Hittable(*collider, layerMask)) continue;
        if (collider->WorldBounds().Contains(point)) out.push_back(collider);
    }
    return out;
}

}  // namespace Engine
