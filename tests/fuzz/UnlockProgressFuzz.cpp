// libFuzzer target: the unlock ranges (config/unlock_progress.json) as any text, each range then
// asked what the win popup asks of it. Besides not crashing: a kept range's length and a won
// level's place in it are whole numbers that fit, and the percentage stays within 0..100.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Configs/UnlockProgressSO.h"
#include "Data/Const.h"
#include "Engine/Log.h"
#include "UI/UnlockProgressData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetSink([](Engine::LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto ranges = Tolvar::Config::UnlockProgressSO::FromText(
        std::string(reinterpret_cast<const char*>(data), size));
    for (const auto& so : ranges) {
        const Tolvar::UI::UnlockProgressData range(so);
        if (range.levelCount != so.levelEnd - so.levelStart) std::abort();
        // The popup's test and fractions for the lowest and the highest level number a range
        // can match (the won level's number is at most the last level id).
        for (int won : {so.levelStart + 1, so.levelEnd, Tolvar::Data::Const::MaxLevelId}) {
            if (!(range.levelStart < won && won <= range.levelEnd)) continue;
            const int d = won - range.levelStart;
            const float percent = static_cast<float>(d) / static_cast<float>(range.levelCount);
            const float previous = static_cast<float>(d - 1) / static_cast<float>(range.levelCount);
            if (!(percent > 0 && percent <= 1.0f) || !(previous >= 0 && previous <= 1.0f)) {
                std::abort();
            }
            if (static_cast<int>(std::ceil(previous * 100)) > 100) std::abort();
        }
    }
    return 0;
}
