#pragma once
// A headless App on a store of the test's own (a fresh process state first), for tests that
// read what the store holds: `store` is left pointing at the store the App owns.

#include <memory>
#include <utility>

#include "Engine/App.h"
#include "Engine/Platform/Platform.h"
#include "Engine/ProcessState.h"

namespace TestSupport {

template <class Store>
std::unique_ptr<Engine::App> HeadlessAppOn(Store*& store) {
    Engine::ProcessState::Reset();
    Engine::AppBackends backends = Engine::Platform::CreateHeadlessTestBackends();
    auto owned = std::make_unique<Store>();
    store = owned.get();
    backends.prefs = std::move(owned);
    return std::make_unique<Engine::App>(std::move(backends));
}

}  // namespace TestSupport
