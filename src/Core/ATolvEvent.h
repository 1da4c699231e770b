#pragma once
// Base of every event: an ordered handler list taking zero, one or two payload arguments.
// Dispatch calls the list as it stood when the dispatch began; handlers added or removed by a
// handler count from the next dispatch on. A handler whose object was destroyed (during this
// dispatch or before) is skipped rather than called on a dead object. An exception thrown by a
// handler ends the dispatch and reaches the dispatcher.

#include <memory>
#include <utility>
#include <vector>

#include "Core/Handler.h"
#include "Core/ITolvEvent.h"

namespace Tolvar::Core {

template <class... Args>
class ATolvEvent : public Controller::ITolvEvent {
    static_assert(sizeof...(Args) <= 2, "events carry at most two payload arguments");

  public:
    using HandlerType = Handler<Args...>;

    void AddListener(const HandlerType& handler) {
        callback.push_back(std::make_shared<const HandlerType>(handler));
    }
    template <class C, class M>
    void AddListener(C* target, M method) {
        AddListener(HandlerType::Of(target, method));
    }

    // Removes the last entry equal to `handler`; nothing when there is none.
    void RemoveListener(const HandlerType& handler) {
        for (auto it = callback.rbegin(); it != callback.rend(); ++it) {
            if (**it == handler) {
                callback.erase(std::next(it).base());
                return;
            }
        }
    }
    template <class C, class M>
    void RemoveListener(C* target, M method) {
        RemoveListener(HandlerType::Of(target, method));
    }

    void Dispatch(Args... args) {
        if (callback.empty()) return;
        // The entries are shared, so a handler that removes others (or itself) cannot pull an
        // entry out from under this loop.
        const std::vector<std::shared_ptr<const HandlerType>> snapshot = callback;
        for (const auto& handler : snapshot) {
            if (!handler->IsTargetAlive() || !handler->IsCallable()) continue;
            (*handler)(args...);
        }
    }

    int ListenerCount() const { return static_cast<int>(callback.size()); }

    void CleanHandlers() {
        if (callback.empty()) return;
        const auto entries = callback;
        for (const auto& handler : entries) RemoveListener(*handler);
    }

  protected:
    ATolvEvent() = default;

  private:
    std::vector<std::shared_ptr<const HandlerType>> callback;
};

}  // namespace Tolvar::Core
