#include "Core/Signals.h"

namespace Tolvar::Core {

Signals::Hub& Signals::EventHub() {
    // Never destroyed: handlers may still be removed by objects torn down at exit.
    static Hub* hub = new Hub();
    return *hub;
}

}  // namespace Tolvar::Core
