// The tween factories: each reads its start value when the tween starts and writes the public
// field or transform value it animates.

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "Engine/CanvasGroup.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/RectTransform.h"
#include "Engine/ScrollRect.h"
#include "Engine/SpriteRenderer.h"
#include "Engine/Text.h"
#include "Engine/Transform.h"
#include "Engine/Tween.h"
#include "Engine/TweenManager.h"
#include "Engine/TweenState.h"

namespace Engine::Tweens {

namespace {

using Targets = std::vector<std::weak_ptr<bool>>;

// Builds the shared state behind most of the tweens below. V can be any type with minus, plus and
// multiplication by a float, which is why float, Vec2 and Vec3 all go through here. The getter is
// called only from capture and the setter only from apply.
template <class V>
Tween MakeTween(Targets targets, std::function<V()> get, std::function<void(V)> set, V to,
                float duration) {
    auto state = std::make_shared<detail::TweenState>();
    state->targets = std::move(targets);
    // Zero, negative and NaN durations all become 0, since none of them compares greater than 0.
    state->duration = duration > 0 ? duration : 0;
    // The start value sits on the heap because capture writes it and apply reads it, and each
    // closure holds its own copy of the pointer. Until capture has run, apply would start from a
    // default V.
    auto from = std::make_shared<V>();
    state->capture = [from, get] { *from = get(); };
    state->apply = [from, set, to](float e, int shift) {
        const V a = *from;
        if (shift == 0) {
            // Exact ends: a tween lands on its end value, not a rounding error away.
            if (e == 1) return set(to);
            if (e == 0) return set(a);
        }
        // Later cycles carry on from where the last one ended. From 2 to 5, cycle 1 at e = 0.5
        // gives 2 + 3 * 1.5 = 6.5. In cycle 0 the same formula serves every e other than exactly 0
        // or 1.
        const V delta = to - a;
        set(a + delta * (static_cast<float>(shift) + e));
    };
    // The manager and the returned handle point to one state, so options set on the handle after
    // this call still reach the registered tween.
    TweenManager::Register(state);
    return Tween(state);
}

Targets Of(const GameObject& owner) {
    return {owner.AliveToken()};
}

// Two tokens, because a component can go before its object does. TargetsAlive needs both, so
// losing either one ends the tween.
Targets Of(const Component& component) {
    return {component.gameObject().AliveToken(), component.AliveToken()};
}

// Each axis tween writes only its own axis of the world position.
Tween MoveAxis(Transform& t, int axis, float to, float duration) {
    // The closures keep a bare pointer, so the game object's token must be among the targets: it
    // is what tells the tween that the transform is gone.
    Transform* tr = &t;
    auto read = [tr, axis] {
        const Vec3 p = tr->Position();
        return axis == 0 ? p.x : (axis == 1 ? p.y : p.z);
    };
    auto write = [tr, axis](float v) {
        // Read afresh on every step, not kept from the start, so that a MoveX and a MoveY running
        // together keep each other's progress.
        Vec3 p = tr->Position();
        (axis == 0 ? p.x : (axis == 1 ? p.y : p.z)) = v;
        tr->SetPosition(p);
    };
    return MakeTween<float>(Of(t.gameObject()), read, write, to, duration);
}

// Axis 0 is x and any other value is y; the local z is written back as it was read.
Tween LocalMoveAxis(Transform& t, int axis, float to, float duration) {
    Transform* tr = &t;
    auto read = [tr, axis] {
        const Vec3 p = tr->LocalPosition();
        return axis == 0 ? p.x : p.y;
    };
    auto write = [tr, axis](float v) {
        Vec3 p = tr->LocalPosition();
        (axis == 0 ? p.x : p.y) = v;
        tr->SetLocalPosition(p);
    };
    return MakeTween<float>(Of(t.gameObject()), read, write, to, duration);
}

}  // namespace

// Only the owner's life is watched, so whatever else the getter and setter refer to must live at
// least as long as the owner.
Tween Float(GameObject& owner, std::function<float()> getter, std::function<void(float)> setter,
            float to, float duration) {
    return MakeTween<float>(Of(owner), std::move(getter), std::move(setter), to, duration);
}

Tween Move(Transform& t, Vec3 to, float duration) {
    Transform* tr = &t;
    // Writes all three axes on each step, so it overrides a single-axis tween running on the same
    // transform.
    return MakeTween<Vec3>(
        Of(t.gameObject()), [tr] { return tr->Position(); }, [tr](Vec3 v) { tr->SetPosition(v); },
        to, duration);
}

Tween MoveX(Transform& t, float to, float duration) {
    return MoveAxis(t, 0, to, duration);
}
Tween MoveY(Transform& t, float to, float duration) {
    return MoveAxis(t, 1, to, duration);
}
Tween MoveZ(Transform& t, float to, float duration) {
    return MoveAxis(t, 2, to, duration);
}

Tween LocalMove(Transform& t, Vec3 to, float duration) {
    Transform* tr = &t;
    return MakeTween<Vec3>(
        Of(t.gameObject()), [tr] { return tr->LocalPosition(); },
        [tr](Vec3 v) { tr->SetLocalPosition(v); }, to, duration);
}

Tween LocalMoveX(Transform& t, float to, float duration) {
    return LocalMoveAxis(t, 0, to, duration);
}
Tween LocalMoveY(Transform& t, float to, float duration) {
    return LocalMoveAxis(t, 1, to, duration);
}

Tween Scale(Transform& t, Vec3 to, float duration) {
    Transform* tr = &t;
    return MakeTween<Vec3>(
        Of(t.gameObject()), [tr] { return tr->LocalScale(); },
        [tr](Vec3 v) { tr->SetLocalScale(v); }, to, duration);
}

Tween Scale(Transform& t, float to, float duration) {
    return Scale(t, Vec3{to, to, to}, duration);
}

// Does not use MakeTween, because the distance to turn is not simply the target minus the start.
Tween LocalRotateZ(Transform& t, float toDegrees, float duration) {
    Transform* tr = &t;
    auto state = std::make_shared<detail::TweenState>();
    state->targets = Of(t.gameObject());
    state->duration = duration > 0 ? duration : 0;
    struct Turn {
        float from = 0;
        float delta = 0;
    };
    auto turn = std::make_shared<Turn>();
    state->capture = [turn, tr, toDegrees] {
        turn->from = tr->LocalRotationZ();
        // The short way round, as a rotation (not an angle) is what is seen.
        float delta = std::fmod(toDegrees - turn->from, 360.0f);
        // From 350 to 10, fmod gives -340, which becomes +20; from 10 to 350 it gives 340, which
        // becomes -20. The result lies above -180 and up to 180, so an exact half turn goes
        // counter-clockwise.
        if (delta > 180) delta -= 360;
        if (delta <= -180) delta += 360;
        turn->delta = delta;
    };
    state->apply = [turn, tr, toDegrees](float e, int shift) {
        // In the 350 to 10 case the formula would end on 370, which looks the same but is not the
        // number asked for. Later cycles skip this and keep turning: cycle 1 ends on 390.
        if (shift == 0 && e == 1) return tr->SetLocalRotationZ(toDegrees);
        tr->SetLocalRotationZ(turn->from + turn->delta * (static_cast<float>(shift) + e));
    };
    TweenManager::Register(state);
    return Tween(state);
}

Tween Fade(SpriteRenderer& r, float toAlpha, float duration) {
    SpriteRenderer* p = &r;
    return MakeTween<float>(
        Of(r), [p] { return p->color.a; }, [p](float a) { p->color.a = a; }, toAlpha, duration);
}

Tween Fade(Image& image, float toAlpha, float duration) {
    Image* p = &image;
    return MakeTween<float>(
        Of(image), [p] { return p->color.a; }, [p](float a) { p->color.a = a; }, toAlpha, duration);
}

// Once the alpha reaches 0, Text::AddDrawCommands returns early and the text adds no draw command.
Tween Fade(Text& text, float toAlpha, float duration) {
    Text* p = &text;
    return MakeTween<float>(
        Of(text), [p] { return p->color.a; }, [p](float a) { p->color.a = a; }, toAlpha, duration);
}

Tween Fade(CanvasGroup& group, float toAlpha, float duration) {
    CanvasGroup* p = &group;
    return MakeTween<float>(
        Of(group), [p] { return p->alpha; }, [p](float a) { p->alpha = a; }, toAlpha, duration);
}

Tween AnchorPos(RectTransform& rect, Vec2 to, float duration) {
    RectTransform* p = &rect;
    return MakeTween<Vec2>(
        Of(rect), [p] { return p->anchoredPosition; }, [p](Vec2 v) { p->anchoredPosition = v; }, to,
        duration);
}

// Touches x alone, so it can run beside AnchorPosY on the same rectangle.
Tween AnchorPosX(RectTransform& rect, float to, float duration) {
    RectTransform* p = &rect;
    return MakeTween<float>(
        Of(rect), [p] { return p->anchoredPosition.x; },
        [p](float v) { p->anchoredPosition.x = v; }, to, duration);
}

Tween AnchorPosY(RectTransform& rect, float to, float duration) {
    RectTransform* p = &rect;
    return MakeTween<float>(
        Of(rect), [p] { return p->anchoredPosition.y; },
        [p](float v) { p->anchoredPosition.y = v; }, to, duration);
}

Tween VerticalNormalizedPos(ScrollRect& scroll, float to, float duration) {
    ScrollRect* p = &scroll;
    return MakeTween<float>(
        Of(scroll), [p] { return p->VerticalNormalizedPosition(); },
        [p](float v) { p->SetVerticalNormalizedPosition(v); }, to, duration);
}

// The target is not clamped here. With a shifting cycle the value also passes it: from 0 to 0.25,
// cycle 2 ends on 0.75.
Tween Fill(Image& image, float toFill, float duration) {
    Image* p = &image;
    return MakeTween<float>(
        Of(image), [p] { return p->fillAmount; }, [p](float v) { p->fillAmount = v; }, toFill,
        duration);
}

}  // namespace Engine::Tweens
