/*
 * Lays out a row of star images, finds them again once built, and colours or animates them. Build
 * does all of this for a row that stands alone; a larger screen calls Declare, builds itself and
 * then calls Attach with the row's path. Show sets the lit count that PopIn goes by, so Show has
 * to come first.
 */
#include "Stars/StarRow.h"

#include "Engine/Ease.h"
#include "Engine/GameObject.h"
#include "Engine/Tween.h"
#include "Stars/StarRule.h"

namespace Tolvar::Stars {

namespace {
std::string StarName(int i) {
    return "Star" + std::to_string(i + 1);
}
}  // namespace

void StarRow::Declare(UI::ScreenBuilder& screen, const std::string& name, const std::string& parent,
                      Engine::Vec2 position, float starSize, float gap) {
    // Three stars of 50 with gaps of 4 make a width of 158, with centres at x = -54, 0 and 54.
    const float width = StarRule::MaxStars * starSize + (StarRule::MaxStars - 1) * gap;
    screen.AddRect(name).In(parent).At(position).Size({width, starSize});
    const std::string row = parent.empty() ? name : parent + "/" + name;
    for (int i = 0; i < StarRule::MaxStars; ++i) {
        const float x = -width / 2 + starSize / 2 + static_cast<float>(i) * (starSize + gap);
        // The middle star stands a little higher, as on a podium.
        const float y = i == 1 ? starSize * 0.12f : 0;
        screen.AddImage(StarName(i), "star")
            .In(row)
            .At({x, y})
            .Size({starSize, starSize})
            .Color(Dim);
    }
}

StarRow* StarRow::Attach(const UI::ScreenBuilder::Built& built, const std::string& path) {
    auto* row = built.Object(path)->AddComponent<StarRow>();
    // The order matters: Show and PopIn take a star's index as its rank. The names must match
    // those given in Declare.
    for (int i = 0; i < StarRule::MaxStars; ++i)
        row->stars.push_back(built.Get<Engine::Image>(path + "/" + StarName(i)));
    return row;
}

StarRow* StarRow::Build(Engine::GameObject* parent, const std::string& name, Engine::Vec2 position,
                        float starSize, float gap) {
    UI::ScreenBuilder screen("StarRow");
    Declare(screen, name, "", position, starSize, gap);
    return Attach(screen.Build(parent), name);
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
        // The scale drops to zero at once and not when the tween starts, so a star waiting for its
        // turn is not seen at full size. With delay 0.5 and step 0.2 the third star starts at 0.9
        // seconds.
        star.SetLocalScale(Engine::Vec3::Zero());
        Engine::Tweens::Scale(star, Engine::Vec3::One(), 0.35f)
            .SetEase(Engine::Ease::OutBack)
            .SetDelay(delay + step * static_cast<float>(i));
    }
}

}  // namespace Tolvar::Stars
