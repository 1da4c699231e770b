#pragma once
// An event handler: a callable with an identity. A handler bound to (object, member function)
// equals any handler made afresh for the same object and method, so a subscriber can remove
// its subscription without keeping the handler it added. When the object is an engine object,
// the handler also watches its life: a handler whose object has been destroyed is never called.

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "Engine/Object.h"

namespace Tolvar::Core {

template <class... Args>
class Handler {
  public:
    using Function = std::function<void(Args...)>;

    Handler() = default;

    // Bound to an object and one of its member functions (const or not).
    template <class C, class M>
    static Handler Of(C* target, M method) {
        static_assert(std::is_member_function_pointer_v<M>, "Of takes a member function");
        static_assert(sizeof(M) <= kMethodKeySize, "member function pointer too large");
        Handler h;
        h.target = static_cast<const void*>(target);
        h.methodType = std::type_index(typeid(M));
        std::memcpy(h.methodKey.data(), &method, sizeof(M));
        h.function = [target, method](Args... args) {
            std::invoke(method, target, std::forward<Args>(args)...);
        };
        if constexpr (std::is_base_of_v<Engine::Object, C>) {
            if (target != nullptr) h.watch(*target);
        }
        return h;
    }

    // A free function or lambda. `key` gives the identity: two keyed handlers are equal when
    // their keys are equal. Pass `owner` to skip the handler once that object is destroyed.
    static Handler Keyed(const void* key, Function fn, const Engine::Object* owner = nullptr) {
        Handler h;
        h.target = key;
        h.function = std::move(fn);
        if (owner != nullptr) h.watch(*owner);
        return h;
    }

    // False once the watched object has been destroyed.
    bool IsTargetAlive() const {
        if (!watchesTarget) return true;
        auto token = aliveToken.lock();
        return token && *token;
    }

    bool IsCallable() const { return static_cast<bool>(function); }

    void operator()(Args... args) const { function(std::forward<Args>(args)...); }

    // Same object (and, for engine objects, the same life of it) and same method.
    friend bool operator==(const Handler& a, const Handler& b) {
        if (a.target != b.target || a.methodType != b.methodType || a.methodKey != b.methodKey) {
            return false;
        }
        // Keyed handlers compare by key alone; a bound one also by the life of its object, so
        // a stale entry of a destroyed object never matches a new object at the same address.
        if (a.methodType == std::type_index(typeid(NoMethod))) return true;
        return a.watchesTarget == b.watchesTarget && !a.aliveToken.owner_before(b.aliveToken) &&
               !b.aliveToken.owner_before(a.aliveToken);
    }

  private:
    static constexpr std::size_t kMethodKeySize = 32;
    struct NoMethod {};

    void watch(const Engine::Object& object) {
        aliveToken = object.AliveToken();
        watchesTarget = true;
    }

    const void* target = nullptr;
    std::type_index methodType{typeid(NoMethod)};
    std::array<unsigned char, kMethodKeySize> methodKey{};
    Function function;
    std::weak_ptr<bool> aliveToken;
    bool watchesTarget = false;
};

}  // namespace Tolvar::Core
