#pragma once
// Base of everything a scene owns (objects and components). An object counts as gone the moment
// it is destroyed, even though its memory is released only at the end of the frame; Ref<T>
// observes that.

#include <memory>

namespace Engine {

class Object {
  public:
    Object() : alive_(std::make_shared<bool>(true)) {}
    virtual ~Object() { *alive_ = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return *alive_; }
    const std::shared_ptr<bool>& AliveToken() const { return alive_; }

  protected:
    void MarkDestroyed() { *alive_ = false; }

  private:
    std::shared_ptr<bool> alive_;
};

}  // namespace Engine
