#pragma once
// The platform's test scene: a turning sprite, a text, a line with an animated texture, a
// particle burst on any press and a button that grows and shrinks when pressed, with a click.

#include <string>

namespace Engine {
class Scene;
}

namespace Lumora {

class DemoScene {
  public:
    static constexpr const char* Name = "Demo";
    static void Register(const std::string& name = Name);
    static void Build(Engine::Scene& scene);
};

}  // namespace Lumora
