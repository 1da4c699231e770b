/*
 * Counts the recorded vibration calls of one kind by scanning the log.
 */
#include "Engine/Platform/RecordingHaptics.h"

namespace Engine::Platform {

int RecordingHaptics::Count(Call call) const {
    int count = 0;
    for (const Entry& entry : calls) count += entry.call == call ? 1 : 0;
    return count;
}

}  // namespace Engine::Platform
