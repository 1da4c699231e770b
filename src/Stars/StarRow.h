#pragma once
// A row of three stars, lit in gold up to a count and dim after it: the win popup's stars and
// the marks of a level list entry.

#include <string>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Image.h"
#include "Engine/Math.h"
#include "UI/ScreenBuilder.h"

namespace Tolvar::Stars {

class StarRow : public Engine::Component {
  public:
    static constexpr Engine::Color Lit{1.0f, 0.84f, 0.3f, 1};
    static constexpr Engine::Color Dim{0.3f, 0.33f, 0.5f, 0.85f};

    // Declares a row named `name` in `parent` (a path declared before in `screen`, empty for
    // its root), centred at `position`, stars `starSize` wide and `gap` apart.
    static void Declare(UI::ScreenBuilder& screen, const std::string& name,
                        const std::string& parent, Engine::Vec2 position, float starSize,
                        float gap);
    // The row declared at `path`, once built.
    static StarRow* Attach(const UI::ScreenBuilder::Built& built, const std::string& path);
    // A row of its own under `parent`: declared, built and attached.
    static StarRow* Build(Engine::GameObject* parent, const std::string& name,
                          Engine::Vec2 position, float starSize, float gap);

    void Show(int litStars);
    // Each lit star grows in after the one before it, `step` seconds apart.
    void PopIn(float delay, float step);

    int LitStars() const { return litStars; }
    const std::vector<Engine::Image*>& Images() const { return stars; }

  private:
    std::vector<Engine::Image*> stars;  // children of this row, left to right
    int litStars = 0;
};

}  // namespace Tolvar::Stars
