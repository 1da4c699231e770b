#include "Stars/StarRow.h"

#include "Engine/Ease.h"
#include "Engine/GameObject.h"
#include "Engine/Tween.h"
#include "Stars/StarRule.h"
#include "UI/ScreenKit.h"

namespace Tolvar::Stars {

using W = UI::ScreenKit;

StarRow* StarRow::Build(Engine::GameObject* parent, const std::string& name, Engine::Vec2 position,
                        float starSize, float gap) {
    const float width = StarRule::MaxStars * starSize + (StarRule::MaxStars - 1) * gap;
    Engine::GameObject* object = &W::Rect(parent, name, position, {width, starSize})->gameObject();
    auto* row = object->AddComponent<StarRow>();
    for (int i = 0; i < StarRule::MaxStars; ++i) {
        const float x = -width / 2 + starSize / 2 + static_cast<float>(i) * (starSize + gap);
        // The middle star stands a little higher, as on a podium.
        const float y = i == 1 ? starSize * 0.12f : 0;
        Engine::Image* star = W::Picture(object, "Star" + std::to_string(i + 1), "star", {x, y},
                                         {starSize, starSize}, Dim);
        star->raycastTarget = false;
        row->stars.push_back(star);
    }
    return row;
}

void StarRow::Show(int lit) {
    litStars = lit;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        stars[i]->color = static_cast<int>(i) < lit ? Lit : Dim;
    }
}

void StarRow::PopIn(float delay, float step) {
    for (std::size_t i = 0; i < stars.size() && static_cast<int>(i) < litStars; ++i) {
        Engine::Transform& star = stars[i]->transform();
        star.SetLocalScale(Engine::Vec3::Zero());
        Engine::Tweens::Scale(star, Engine::Vec3::One(), 0.35f)
            .SetEase(Engine::Ease::OutBack)
            .SetDelay(delay + step * static_cast<float>(i));
    }
}

}  // namespace Tolvar::Stars
