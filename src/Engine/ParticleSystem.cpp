/*
 * Simulates short-lived particles and appends the visible ones to the frame's draw list as a
 * single command. Play only resets the emission clock and counter; Update then ages what exists,
 * emits what is due and notices the end, and AddDrawCommands reads the result without changing it.
 * The clock and counter describe the current round of emission, while the particle list may still
 * hold survivors of earlier rounds.
 */
#include "Engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "Engine/DrawListBuilder.h"
#include "Engine/GameObject.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

namespace Engine {

namespace {

// Effects draw from their own generator: the shared one must stay reproducible for the game
// (a replay's colours), whatever effects happened to play before.
std::mt19937& EffectRandom() {
    static std::mt19937 generator(0x5EEDu);
    return generator;
}

float Between(float a, float b) {
    // An empty or reversed range gives its lower end and draws no random number; the distribution
    // itself requires a <= b.
    if (b <= a) return a;
    return std::uniform_real_distribution<float>(a, b)(EffectRandom());
}

constexpr float Pi = 3.14159265358979f;

}  // namespace

void ParticleSystem::Play() {
    playing_ = true;
    emitTime_ = 0;
    emitted_ = 0;
}

// Without `clear`, living particles keep moving and fading. The emitted count stays either way, so
// a later Update can still see the end and deactivate the object.
void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Update() {
    float dt = Time::DeltaTime();
    // Asked before the removal below, so the update that drops the last particle still requests a
    // frame.
    if (HasParticles()) Time::RequestFrame();

    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        // Linear fade: at age 0.2 of lifetime 0.5 the particle has 0.6 of the start alpha.
        float life = p.lifetime > 0 ? Clamp01(1.0f - p.age / p.lifetime) : 0.0f;
        p.color.a = startColor.a * life;
    }
    // Removal comes before emission, so new particles enter at age 0 and first move in the next
    // update.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());

    if (playing_) {
        emitTime_ += dt;
        int wanted = burstCount;
        if (duration > 0 && emitTime_ < duration) {
            // Rounded up so the burst starts at once: 12 particles over 0.1 s, at 0.03 s, give
            // 3.6, so 4 are due. Past the duration, or without one, the whole burst is due.
            wanted =
                static_cast<int>(std::ceil(static_cast<float>(burstCount) * emitTime_ / duration));
        }
        wanted = std::clamp(wanted, 0, std::max(0, burstCount));
        Vec3 origin = transform().Position();
        for (; emitted_ < wanted; ++emitted_) {
            Particle p;
            float angle = Between(0, 2 * Pi);
            // The square root spreads particles evenly over the disc's area: a draw of 0.25 lands
            // at half the radius, which encloses a quarter of the area.
            float radius = shapeRadius > 0 ? shapeRadius * std::sqrt(Between(0, 1)) : 0;
            p.position = origin + Vec3(std::cos(angle) * radius, std::sin(angle) * radius, 0);
            // From a disc, particles fly straight outwards; from a point, any way.
            float heading = shapeRadius > 0 ? angle : Between(0, 2 * Pi);
            float speed = Between(startSpeedMin, startSpeedMax);
            p.velocity = Vec3(std::cos(heading) * speed, std::sin(heading) * speed, 0);
            p.lifetime = std::max(0.001f, Between(startLifetimeMin, startLifetimeMax));
            p.size = Between(startSizeMin, startSizeMax);
            p.rotation = Between(0, 360);
            p.spin = Between(-180, 180);
            p.color = startColor;
            particles_.push_back(p);
        }
        if (emitTime_ >= duration && emitted_ >= burstCount) {
            if (loop) {
                emitTime_ = 0;
                emitted_ = 0;
            } else {
                playing_ = false;
            }
        }
    }

    // Finished: every particle of the last Play has gone.
    if (!playing_ && emitted_ > 0 && particles_.empty()) {
        // Zeroing the count makes the end fire once; otherwise a reactivated object would be
        // switched off again before its next Play.
        emitted_ = 0;
        if (deactivateWhenDone) gameObject().SetActive(false);
    }
}

void ParticleSystem::AddDrawCommands(DrawListBuilder& list) const {
    if (particles_.empty()) return;
    const DrawListBuilder::View& view = list.WorldView();
    DrawList& out = list.List();
    const std::size_t first = out.particles.size();
    float left = 0, top = 0, right = 0, bottom = 0;
    for (const Particle& p : particles_) {
        if (p.color.a <= 0 || p.size <= 0) continue;
        const Vec2 centre = view.ToScreen(p.position);
        const float half = p.size * view.pixelsPerUnit * 0.5f;
        if (centre.x + half < 0 || centre.y + half < 0 || centre.x - half > view.width ||
            centre.y - half > view.height)
            continue;
        // A turned square reaches sqrt(2) times its half side from its centre.
        const float reach = half * 1.4143f + 1.0f;
        // The first visible particle sets the bounds outright; starting from the zeros would
        // stretch them to the screen's corner.
        const bool firstOne = out.particles.size() == first;
        left = firstOne ? centre.x - reach : std::min(left, centre.x - reach);
        top = firstOne ? centre.y - reach : std::min(top, centre.y - reach);
        right = firstOne ? centre.x + reach : std::max(right, centre.x + reach);
        bottom = firstOne ? centre.y + reach : std::max(bottom, centre.y + reach);
        out.particles.push_back({centre, half, -p.rotation, p.color});
    }
    if (out.particles.size() == first) return;
    DrawCommand& c = list.Add(*this, DrawKind::Particles);
    c.name = material.Name();
    // One picture for all, at the largest size a particle starts with.
    c.restSize = {startSizeMax * view.pixelsPerUnit, startSizeMax * view.pixelsPerUnit};
    c.additive = additive;
    // The list's particle array is shared, so the command stores a range: 5 particles added after
    // 40 give first 40, count 5.
    c.first = static_cast<std::uint32_t>(first);
    c.count = static_cast<std::uint32_t>(out.particles.size() - first);
    c.bounds = IntRect::Covering(left, top, right, bottom);
}

}  // namespace Engine
