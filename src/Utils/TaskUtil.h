#pragma once
// Scheduled actions and small timed tasks. Schedule and RunInNextFrame run on the runner passed
// in: stopping the handle, or destroying or deactivating the runner, before the action is due
// cancels it. The fades return tasks that are not started; a fade whose target is destroyed
// ends quietly, without its callback.

#include <chrono>
#include <functional>
#include <string>

#include "Engine/Ref.h"
#include "Engine/Task.h"
#include "Utils/Callback.h"

namespace Engine {
class Component;
class Image;
class CanvasGroup;
}  // namespace Engine

namespace Tolvar::Base {

class TaskUtil {
  public:
    // Runs `action` once, in the first frame at least `delay` seconds of game time later.
    static Engine::TaskHandle Schedule(Engine::Component& mon, std::function<void()> action,
                                       float delay);
    // The same; a null runner schedules nothing and returns an empty handle.
    static Engine::TaskHandle Schedule(Engine::Component* mon, std::function<void()> action,
                                       float delay);
    static Engine::TaskHandle RunInNextFrame(Engine::Component& behaviour,
                                             std::function<void()> action);
    static Engine::TaskHandle RunInNextFrame(Engine::Component* behaviour,
                                             std::function<void()> action);

    // Days, hours, minutes and seconds without the leading zero fields: 45 s gives "45",
    // 5 min 3 s "05:03", 1 day 2 h 3 min 4 s "1:02:03:04", zero "00". Milliseconds are not
    // shown; a negative span counts as zero.
    static std::string SecondsToString(std::chrono::milliseconds t);
    static std::string SecondsToString(double seconds);

    // Opacity from 0 up to `target` over `time` seconds, then `callback`.
    static Engine::Task FadeIn(Engine::Image& image, float target, float time,
                               Callback<> callback = nullptr);
    // Opacity from its current value towards 0 over `time` seconds, then `OnComplete`; the
    // last frame's value stays (the task does not set 0 itself).
    static Engine::Task FadeOut(Engine::Image& image, float time,
                                std::function<void()> OnComplete = nullptr);
    static Engine::Task FadeIn(Engine::CanvasGroup& canvasGroup, float target, float time,
                               Callback<> callback = nullptr);
    static Engine::Task FadeOut(Engine::CanvasGroup& canvasGroup, float time,
                                std::function<void()> OnComplete = nullptr);

  private:
    static Engine::Task DelayRoutine(std::function<void()> action, float delay);
    static Engine::Task WaitForNextFrame(std::function<void()> action);
    static Engine::Task FadeInImage(Engine::Ref<Engine::Image> image, float target, float time,
                                    Callback<> callback);
    static Engine::Task FadeOutImage(Engine::Ref<Engine::Image> image, float time,
                                     std::function<void()> onComplete);
    static Engine::Task FadeInGroup(Engine::Ref<Engine::CanvasGroup> group, float target,
                                    float time, Callback<> callback);
    static Engine::Task FadeOutGroup(Engine::Ref<Engine::CanvasGroup> group, float time,
                                     std::function<void()> onComplete);
};

}  // namespace Tolvar::Base
