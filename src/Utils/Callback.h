#pragma once
// The game's delegate types without a result: Callback<>, Callback<T>, Callback<T, U>.

#include <functional>

namespace Tolvar::Base {

template <class... Args>
using Callback = std::function<void(Args...)>;

}  // namespace Tolvar::Base
