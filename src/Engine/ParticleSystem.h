#pragma once
#include <vector>

#include "Engine/Math.h"
#include "Engine/Renderer.h"
#include "Engine/Sprite.h"

namespace Engine {

// Bursts of simple particles emitted at the object's world position, simulated in game time and
// drawn with `material` tinted by the start colour, fading out over their life.
class ParticleSystem : public Renderer {
  public:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0.2f;
        float rotation = 0;
        float spin = 0;
        Color color;
    };

    Sprite material;
    Color startColor = Color::White();
    int burstCount = 12;
    float startSpeedMin = 1;
    float startSpeedMax = 3;
    float startLifetimeMin = 0.3f;
    float startLifetimeMax = 0.6f;
    float startSizeMin = 0.15f;
    float startSizeMax = 0.35f;
    float gravity = 0;      // world units per second squared, downwards
    float shapeRadius = 0;  // particles start within this radius
    float duration = 0.1f;  // emission time of one Play (the burst is spread over it)
    bool loop = false;
    bool additive = true;
    // A playing system deactivates its object when it has finished (pooled effects).
    bool deactivateWhenDone = false;

    void Play();
    void Stop(bool clear = true);
    bool IsPlaying() const { return playing_; }
    bool HasParticles() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }

    void AddDrawCommands(DrawListBuilder& list) const override;

  protected:
    void Update() override;

  private:
    bool playing_ = false;
    float emitTime_ = 0;
    int emitted_ = 0;
    std::vector<Particle> particles_;
};

}  // namespace Engine
