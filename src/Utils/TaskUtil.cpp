/*
 * Runs actions after a delay and fades images and canvas groups, using coroutines that resume from
 * frame to frame. Schedule and RunInNextFrame start their coroutine on the given component at
 * once, while FadeIn and FadeOut only hand back a task for the caller to start. The fades hold
 * their target through an Engine::Ref and test it again after each wait, because it may be
 * destroyed in between. SecondsToString stands apart and formats a time span as text.
 */
#include "Utils/TaskUtil.h"

#include <cstdio>

#include "Engine/CanvasGroup.h"
#include "Engine/Component.h"
#include "Engine/Image.h"
#include "Engine/Math.h"
#include "Engine/Time.h"

namespace Tolvar::Base {

namespace {

// The part of a fade one frame covers. A fade of no length (or a negative one) is over after
// one frame instead of never ending.
float StepFraction(float time) {
    // A 0.02 s frame in a 0.5 s fade covers 0.04 of it.
    return time > 0 ? Engine::Time::DeltaTime() / time : 1.0f;
}

}  // namespace

// The action is moved into the coroutine's own parameter and lives there until it runs, so the
// caller need not keep it.
Engine::TaskHandle TaskUtil::Schedule(Engine::Component& mon, std::function<void()> action,
                                      float delay) {
    return Engine::StartTask(mon, DelayRoutine(std::move(action), delay));
}

Engine::TaskHandle TaskUtil::Schedule(Engine::Component* mon, std::function<void()> action,
                                      float delay) {
    if (mon == nullptr) return {};
    return Schedule(*mon, std::move(action), delay);
}

Engine::TaskHandle TaskUtil::RunInNextFrame(Engine::Component& behaviour,
                                            std::function<void()> action) {
    return Engine::StartTask(behaviour, WaitForNextFrame(std::move(action)));
}

Engine::TaskHandle TaskUtil::RunInNextFrame(Engine::Component* behaviour,
                                            std::function<void()> action) {
    if (behaviour == nullptr) return {};
    return RunInNextFrame(*behaviour, std::move(action));
}

Engine::Task TaskUtil::DelayRoutine(std::function<void()> action, float delay) {
    co_await Engine::Wait::Seconds(delay);
    // Calling an empty std::function throws, so an empty action just ends the task.
    if (action) action();
}

Engine::Task TaskUtil::WaitForNextFrame(std::function<void()> action) {
    co_await Engine::Wait::NextFrame();
    if (action) action();
}

// Prints all four fields, then cuts the leading zero ones. 303 s prints as "0:00:05:03"; the first
// non-zero digit is the 5, the last colon before it is at index 4, and "05:03" remains. For zero
// the scan reaches the end, so the cut falls at the last colon and leaves "00".
std::string TaskUtil::SecondsToString(std::chrono::milliseconds t) {
    // duration_cast truncates, so 1999 ms counts as 1 s.
    long long total = std::chrono::duration_cast<std::chrono::seconds>(t).count();
    if (total < 0) total = 0;
    const long long days = total / 86400;
    // Division comes before the remainder: 93784 s is 26 full hours, and 26 % 24 leaves 2 beside
    // the 1 day.
    const int hours = static_cast<int>(total / 3600 % 24);
    const int minutes = static_cast<int>(total / 60 % 60);
    const int seconds = static_cast<int>(total % 60);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%lld:%02d:%02d:%02d", days, hours, minutes, seconds);
    const std::string text = buffer;

    // Cut after the last colon that comes before the first significant digit.
    std::size_t cut = std::string::npos;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '1' && c <= '9') break;
        if (c == ':') cut = i;
    }
    return cut == std::string::npos ? text : text.substr(cut + 1);
}

std::string TaskUtil::SecondsToString(double seconds) {
    // Far beyond any span the game shows; keeps the conversion defined.
    if (!(seconds > 0)) seconds = 0;
    // 1e15 s is 1e18 ms, which still fits a long long. The negated test above also turns NaN into
    // 0.
    if (seconds > 1e15) seconds = 1e15;
    return SecondsToString(std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0)));
}

// A plain function rather than a coroutine, so the Ref is made during the call, while the image
// still exists. A coroutine taking Image& would keep a bare reference across its waits and could
// not tell that the image had gone.
Engine::Task TaskUtil::FadeIn(Engine::Image& image, float target, float time, Callback<> callback) {
    return FadeInImage(Engine::Ref<Engine::Image>(&image), target, time, std::move(callback));
}

Engine::Task TaskUtil::FadeOut(Engine::Image& image, float time, std::function<void()> OnComplete) {
    return FadeOutImage(Engine::Ref<Engine::Image>(&image), time, std::move(OnComplete));
}

Engine::Task TaskUtil::FadeIn(Engine::CanvasGroup& canvasGroup, float target, float time,
                              Callback<> callback) {
    return FadeInGroup(Engine::Ref<Engine::CanvasGroup>(&canvasGroup), target, time,
                       std::move(callback));
}

Engine::Task TaskUtil::FadeOut(Engine::CanvasGroup& canvasGroup, float time,
                               std::function<void()> OnComplete) {
    return FadeOutGroup(Engine::Ref<Engine::CanvasGroup>(&canvasGroup), time,
                        std::move(OnComplete));
}

// The colour is copied once at the start and written back whole, so a tint set by other code
// during the fade is overwritten. A time of zero or less skips the loop: the target opacity and
// the callback come without any wait.
Engine::Task TaskUtil::FadeInImage(Engine::Ref<Engine::Image> image, float target, float time,
                                   Callback<> callback) {
    if (!image) co_return;
    Engine::Color color = image->color;
    float e = 0;
    while (e < time) {
        color.a = target * Engine::Clamp01(e / time);
        image->color = color;
        // The time is added before the wait, so the first write is opacity 0. With 0.1 s frames
        // and a time of 0.25 s the writes are 0, 0.4 and 0.8 of the target, then the target
        // itself.
        e += Engine::Time::DeltaTime();
        co_await Engine::Wait::NextFrame();
        if (!image) co_return;
    }
    // The loop stops before writing the full value, so this sets the target exactly.
    color.a = target;
    image->color = color;
    if (callback) callback();
}

// Scales the opacity found at the start instead of assuming 1. From 0.8, with 0.25 s frames and a
// time of 0.5 s, it writes 0.8 and 0.4, then t reaches 1 and onComplete runs with 0.4 still
// showing. The do-while makes even a fade of no length write once and wait one frame.
Engine::Task TaskUtil::FadeOutImage(Engine::Ref<Engine::Image> image, float time,
                                    std::function<void()> onComplete) {
    if (!image) co_return;
    Engine::Color color = image->color;
    const float a = color.a;
    float t = 0;
    do {
        color.a = a * (1 - Engine::Clamp01(t));
        image->color = color;
        co_await Engine::Wait::NextFrame();
        if (!image) co_return;
        t += StepFraction(time);
    } while (t < 1);
    if (onComplete) onComplete();
}

// Steps like FadeInImage, but writes only alpha, so there is no colour copy to keep.
Engine::Task TaskUtil::FadeInGroup(Engine::Ref<Engine::CanvasGroup> group, float target, float time,
                                   Callback<> callback) {
    if (!group) co_return;
    float e = 0;
    while (e < time) {
        group->alpha = target * Engine::Clamp01(e / time);
        e += Engine::Time::DeltaTime();
        co_await Engine::Wait::NextFrame();
        if (!group) co_return;
    }
    group->alpha = target;
    if (callback) callback();
}

Engine::Task TaskUtil::FadeOutGroup(Engine::Ref<Engine::CanvasGroup> group, float time,
                                    std::function<void()> onComplete) {
    if (!group) co_return;
    const float a = group->alpha;
    float t = 0;
    do {
        group->alpha = a * (1 - Engine::Clamp01(t));
        co_await Engine::Wait::NextFrame();
        // The wait may have outlived the group; leaving here also keeps onComplete from running.
        if (!group) co_return;
        t += StepFraction(time);
    } while (t < 1);
    if (onComplete) onComplete();
}

}  // namespace Tolvar::Base
