/*
 * Drains SDL's event queue in Pump and turns what it finds into pointer, scroll and key input for
 * the engine. Mouse and wheel positions arrive in window units and pass through WindowToDrawable,
 * while finger positions arrive as fractions of the window and are scaled by the output size
 * directly. The press state in mouseDown_ and fingers_ lives on from one Pump to the next, so a
 * move or a release is passed on only after its press. Render resets and several window changes
 * tell the display that its content is lost.
 */
#include "Engine/Platform/SdlEvents.h"

#include <SDL.h>

#include <cmath>
#include <limits>

#include "Engine/Input.h"
#include "Engine/Platform/SdlDisplay.h"

namespace Engine::Platform {

SdlEvents::SdlEvents(std::shared_ptr<SdlDisplay> display) : display_(std::move(display)) {
    // A phone's back button reaches the game as a key instead of closing the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

Int2 SdlEvents::ScreenSize() const {
    return display_->OutputSize();
}

// Scales by output size over window size, which differ on high-density screens: with an 800 x 600
// window and a 1600 x 1200 output, (100, 50) becomes (200, 100). With no window, or one of zero
// size, the point comes back unscaled, which also avoids dividing by zero.
Vec2 SdlEvents::WindowToDrawable(float x, float y) const {
    int ww = 0;
    int wh = 0;
    if (display_->Window() != nullptr) SDL_GetWindowSize(display_->Window(), &ww, &wh);
    Int2 out = display_->OutputSize();
    if (ww <= 0 || wh <= 0) return {x, y};
    return {x * static_cast<float>(out.x) / static_cast<float>(ww),
            y * static_cast<float>(out.y) / static_cast<float>(wh)};
}

bool SdlEvents::IsBackKey(int scancode) {
    return scancode == SDL_SCANCODE_ESCAPE || scancode == SDL_SCANCODE_BACKSPACE ||
           scancode == SDL_SCANCODE_AC_BACK;
}

std::optional<Key> SdlEvents::HistoryKey(int scancode, unsigned modifiers) {
    // The dedicated keys count whatever modifiers are held, so they are tested before Alt can rule
    // a shortcut out.
    if (scancode == SDL_SCANCODE_UNDO) return Key::Undo;
    if (scancode == SDL_SCANCODE_AGAIN) return Key::Redo;
    const bool ctrl = (modifiers & (KMOD_CTRL | KMOD_GUI)) != 0;
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    const bool alt = (modifiers & KMOD_ALT) != 0;
    if (alt) return std::nullopt;
    // Shift+Z without Ctrl passes both tests below and ends as no key at all.
    if (scancode == SDL_SCANCODE_Z) {
        if (ctrl && shift) return Key::Redo;
        if (!shift) return Key::Undo;
    }
    if (scancode == SDL_SCANCODE_Y && ctrl && !shift) return Key::Redo;
    return std::nullopt;
}

// Returns false for a key it does not map and leaves *key untouched, so the caller must look at
// the result first.
bool SdlEvents::KeyOf(int scancode, Key* key) {
    switch (scancode) {
        case SDL_SCANCODE_LEFT:
            *key = Key::Left;
            return true;
        case SDL_SCANCODE_RIGHT:
            *key = Key::Right;
            return true;
        case SDL_SCANCODE_UP:
            *key = Key::Up;
            return true;
        case SDL_SCANCODE_DOWN:
            *key = Key::Down;
            return true;
        case SDL_SCANCODE_SPACE:
            *key = Key::Space;
            return true;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            *key = Key::Enter;
            return true;
        case SDL_SCANCODE_H:
            *key = Key::H;
            return true;
        case SDL_SCANCODE_R:
            *key = Key::R;
            return true;
        default:
            return false;
    }
}

// Gives the pointer a finger already holds, or a new one when create is set; -1 means the finger
// is unknown and was not added.
int SdlEvents::FingerPointer(std::int64_t fingerId, bool create) {
    auto found = fingers_.find(fingerId);
    if (found != fingers_.end()) return found->second;
    if (!create) return -1;
    // The smallest id no finger holds, after the mouse's 0.
    auto taken = [this](int id) {
        for (auto& [finger, pointer] : fingers_) {
            if (pointer == id) return true;
        }
        return false;
    };
    // Numbers are reused: with pointers 1 and 3 held, the next finger gets 2.
    int id = 1;
    while (taken(id)) ++id;
    fingers_[fingerId] = id;
    return id;
}

bool SdlEvents::Pump(double waitSeconds) {
    bool keepRunning = true;
    SDL_Event event;
    // Blocks until an event comes or the wait is over (SDL wakes on the window's events), then
    // takes whatever else has queued up.
    bool have = false;
    if (waitSeconds > 0) {
        // Rounded up so that a short wait does not turn into none: 0.0004 s is 0.4 ms and becomes
        // 1 ms.
        const double ms = std::ceil(waitSeconds * 1000.0);
        // Compared as a double before the cast, since a value too large for an int must not reach
        // it. Such a long wait becomes -1, which SDL takes as waiting without a limit.
        const int timeout = ms >= static_cast<double>(std::numeric_limits<int>::max() / 2)
                                ? -1
                                : static_cast<int>(ms);
        have = SDL_WaitEventTimeout(&event, timeout) != 0;
    } else {
        have = SDL_PollEvent(&event) != 0;
    }
    // The event fetched above is handled first, then the queue is polled until it is empty. A quit
    // does not end the loop, so input queued behind it is still delivered.
    for (; have; have = SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                keepRunning = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // SDL can also report a touch as a mouse press; the finger events cover it, and
                // taking both would press two pointers.
                if (event.button.which == SDL_TOUCH_MOUSEID ||
                    event.button.button != SDL_BUTTON_LEFT)
                    break;
                bool down = event.type == SDL_MOUSEBUTTONDOWN;
                // A press while pressed, or a release while released, is dropped, so pointer 0
                // strictly alternates between Down and Up.
                if (down == mouseDown_) break;
                mouseDown_ = down;
                Input::Inject({0,
                               WindowToDrawable(static_cast<float>(event.button.x),
                                                static_cast<float>(event.button.y)),
                               down ? PointerPhase::Down : PointerPhase::Up});
                break;
            }
            case SDL_MOUSEMOTION:
                // Movement with no button held is not passed on.
                if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
                Input::Inject({0,
                               WindowToDrawable(static_cast<float>(event.motion.x),
                                                static_cast<float>(event.motion.y)),
                               PointerPhase::Move});
                break;
            case SDL_MOUSEWHEEL: {
                // A touchpad's two-finger scroll arrives as a wheel too; one made from a touch
                // screen is left to the finger events. The values already follow the system's
                // choice of scrolling direction ("natural" or not), which is kept.
                if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
                const float dx = event.wheel.preciseX;
                const float dy = event.wheel.preciseY;
                if (dx == 0 && dy == 0) break;
                Input::InjectScroll({WindowToDrawable(static_cast<float>(event.wheel.mouseX),
                                                      static_cast<float>(event.wheel.mouseY)),
                                     {dx, dy}});
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Only a press may create a pointer; a motion or release of an unknown finger gets
                // -1 and is dropped.
                int pointer = FingerPointer(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
                if (pointer < 0) break;
                // Finger positions run from 0 to 1: x = 0.5 on an output 1080 wide is 540.
                Int2 out = display_->OutputSize();
                Vec2 position{event.tfinger.x * static_cast<float>(out.x),
                              event.tfinger.y * static_cast<float>(out.y)};
                PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                                     : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                                  : PointerPhase::Move;
                Input::Inject({pointer, position, phase});
                // Frees the number for the next finger that comes down.
                if (phase == PointerPhase::Up) fingers_.erase(event.tfinger.fingerId);
                break;
            }
            case SDL_KEYDOWN:
                // Repeats from a held key are ignored, so one press injects at most one engine
                // key.
                if (event.key.repeat == 0 && IsBackKey(event.key.keysym.scancode)) {
                    Input::InjectKey(Key::Back);
                } else if (event.key.repeat == 0) {
                    Key key{};
                    if (std::optional<Key> history =
                            HistoryKey(event.key.keysym.scancode, event.key.keysym.mod))
                        Input::InjectKey(*history);
                    else if (KeyOf(event.key.keysym.scancode, &key))
                        Input::InjectKey(key);
                }
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                // The kept frame of a GPU renderer is gone with its textures.
                display_->MarkContentLost();
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        display_->MarkContentLost();
                        break;
                    default:
                        break;
                }
                // A window that loses focus keeps no pointer down.
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseDown_) {
                    // Cleared here so that a button release arriving later is dropped as a
                    // duplicate.
                    mouseDown_ = false;
                    int x = 0;
                    int y = 0;
                    // The focus event carries no position, so the Up uses the mouse position SDL
                    // last knew.
                    SDL_GetMouseState(&x, &y);
                    Input::Inject({0,
                                   WindowToDrawable(static_cast<float>(x), static_cast<float>(y)),
                                   PointerPhase::Up});
                }
                break;
            default:
                break;
        }
    }
    // False once a quit was among the events handled in this call.
    return keepRunning;
}

}  // namespace Engine::Platform
