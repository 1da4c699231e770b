#pragma once
// Behaviour attached to a GameObject. Hooks run in this order and with these meanings:
// Awake (creation step, first time the object is active), OnEnable/OnDisable (activation),
// Start (first active frame, before the first Update), Update, FixedUpdate (fixed step, 0.02 s),
// LateUpdate, OnDestroy, OnApplicationQuit, OnPointerDown (a press on this object),
// OnPointerClick (that press released over it without a drag), OnScroll (a mouse wheel over it).

#include <cstdint>

#include "Engine/Object.h"

namespace Engine {

class GameObject;
class Transform;
struct PointerEventData;

class Component : public Object {
  public:
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Called for a press on this object (or a child that did not handle it). Return true when
    // the press was handled; it then goes no further up the hierarchy.
    virtual bool OnPointerDown(const PointerEventData&) { return false; }
    // The pointer that pressed this object (or a child) went up over it again without moving
    // further than Input::DragThreshold(). Bubbles like OnPointerDown.
    virtual bool OnPointerClick(const PointerEventData&) { return false; }
    // A wheel turn over this object (or a child); data.scrollDelta holds it. Bubbles likewise.
    virtual bool OnScroll(const PointerEventData&) { return false; }

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // Not overridden, a frame hook tells so the first time it is called, and is not called again:
    // most components (every tile's picture) have none, and a waiting board's frames visited
    // them all, three times a frame.
    virtual void Update() { idleHooks_ |= IdleUpdate; }
    virtual void FixedUpdate() { idleHooks_ |= IdleFixedUpdate; }
    virtual void LateUpdate() { idleHooks_ |= IdleLateUpdate; }
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

  private:
    friend class GameObject;
    friend class EngineCore;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool deferred_ = false;       // added while a tree is being built; hooks wait for the build
    bool destroying_ = false;     // its OnDisable/OnDestroy are running
    std::uint64_t serial_ = 0;    // creation order
    static constexpr std::uint8_t IdleUpdate = 1, IdleFixedUpdate = 2, IdleLateUpdate = 4;
    std::uint8_t idleHooks_ = 0;  // frame hooks found not overridden
    // What drawing makes of it (DrawListBuilder::RoleOf), once known: its type's.
    friend class DrawListBuilder;
    static constexpr std::uint8_t RoleUnknown = 0xFF;
    mutable std::uint8_t drawRole_ = RoleUnknown;
};

}  // namespace Engine
