#pragma once
// A picture by name: the SVG file assets/sprites/<name>.svg, rasterised by the platform at the
// size it is drawn on screen (and again when that size changes), so it is sharp at any scale.
// An empty name is "no sprite". A missing or broken file is reported once and drawn as a
// visible placeholder.

#include <string>

namespace Engine {

class Sprite {
  public:
    Sprite() = default;
    explicit Sprite(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    bool IsValid() const { return !name_.empty(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;

  private:
    std::string name_;
};

}  // namespace Engine
