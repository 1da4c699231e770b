#include "App/WebMainLoop.h"

#include <emscripten.h>

#include "App/WebPageEvents.h"
#include "Engine/App.h"
#include "UI/SafeArea.h"

namespace {

// clang-format off
// The CSS safe-area insets, measured where they meet the canvas, in canvas pixels: left, top,
// right, bottom. Returns 0 while there is no canvas.
EM_JS(int, lumora_safe_area_insets, (double* out), {
    var canvas = Module.canvas;
    if (!canvas || !canvas.clientWidth || !canvas.clientHeight) return 0;
    var probe = document.getElementById('lumora-safe-area');
    if (!probe) {
        probe = document.createElement('div');
        probe.id = 'lumora-safe-area';
        probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;' +
            'pointer-events:none;padding:env(safe-area-inset-top) env(safe-area-inset-right) ' +
            'env(safe-area-inset-bottom) env(safe-area-inset-left)';
        document.body.appendChild(probe);
    }
    var style = getComputedStyle(probe);
    var rect = canvas.getBoundingClientRect();
    var sx = canvas.width / rect.width;
    var sy = canvas.height / rect.height;
    var view = document.documentElement;
    HEAPF64[(out >> 3) + 0] = Math.max(0, parseFloat(style.paddingLeft) - rect.left) * sx;
    HEAPF64[(out >> 3) + 1] = Math.max(0, parseFloat(style.paddingTop) - rect.top) * sy;
    HEAPF64[(out >> 3) + 2] =
        Math.max(0, parseFloat(style.paddingRight) - (view.clientWidth - rect.right)) * sx;
    HEAPF64[(out >> 3) + 3] =
        Math.max(0, parseFloat(style.paddingBottom) - (view.clientHeight - rect.bottom)) * sy;
    return 1;
});

EM_JS(void, lumora_first_frame_shown, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});
// clang-format on

Lumora::WebMainLoop* running = nullptr;

}  // namespace

namespace Lumora {

void WebMainLoop::Start(std::unique_ptr<Engine::App> app) {
    // Lives as long as the page: the browser calls back into it every frame.
    running = new WebMainLoop();
    running->app_ = std::move(app);
    running->UpdateSafeArea();
    WebPageEvents::Install();
    emscripten_set_main_loop_arg(&WebMainLoop::Frame, running, 0, 0);
}

void WebMainLoop::Frame(void* self) {
    auto* loop = static_cast<WebMainLoop*>(self);
    loop->UpdateSafeArea();
    // Never waits: the next animation frame comes back here. A turn with nothing due or
    // changed draws nothing, and the canvas keeps showing the last frame.
    if (!loop->app_->Tick(0)) {
        emscripten_cancel_main_loop();
        loop->app_->NotifyQuit();
        WebPageEvents::Ended();
        return;
    }
    if (!loop->firstFrameShown_ && loop->app_->Loop().framesDrawn > 0) {
        loop->firstFrameShown_ = true;
        lumora_first_frame_shown();
    }
}

void WebMainLoop::UpdateSafeArea() {
    const Engine::Int2 screen = app_->ScreenSize();
    if (screen.x == canvasWidth_ && screen.y == canvasHeight_) return;
    double insets[4] = {0, 0, 0, 0};
    if (lumora_safe_area_insets(insets) == 0) return;
    canvasWidth_ = screen.x;
    canvasHeight_ = screen.y;
    const float left = static_cast<float>(insets[0]);
    const float top = static_cast<float>(insets[1]);
    const float right = static_cast<float>(insets[2]);
    const float bottom = static_cast<float>(insets[3]);
    // The game's safe area counts y from the bottom of the screen.
    Tolvar::UI::SafeArea::SetSafeAreaOverride(
        Engine::Rect{left, bottom, static_cast<float>(screen.x) - left - right,
                     static_cast<float>(screen.y) - top - bottom});
}

}  // namespace Lumora
