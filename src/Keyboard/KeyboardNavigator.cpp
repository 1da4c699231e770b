/*
 * Turns key presses into focus moves, list scrolls and injected pointer events, a step per Update.
 * The candidates are collected afresh whenever there is work, so an index into them is good for
 * that frame only; what must outlast a frame is held as a reference to the object plus its last
 * place on screen. A press goes through Await and is made at the end of Update once its target
 * rests, and a scroll leaves moveAfterScroll set so that a later frame tries the move again. Awake
 * must have run first, since Update uses the ring unchecked.
 */
#include "Keyboard/KeyboardNavigator.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "Engine/FocusRing.h"
#include "Engine/GameObject.h"
#include "Engine/Input.h"
#include "Engine/RectTransform.h"
#include "Engine/SceneManager.h"
#include "Engine/ScrollRect.h"
#include "Engine/Time.h"

namespace Tolvar::Keyboard {

namespace {

KeyboardNavigator* instance = nullptr;

// Moved less than this since the last frame: at rest.
constexpr float kAtRest = 0.5f;

bool SameRect(Engine::Rect a, Engine::Rect b) {
    return std::fabs(a.x - b.x) < kAtRest && std::fabs(a.y - b.y) < kAtRest &&
           std::fabs(a.w - b.w) < kAtRest && std::fabs(a.h - b.h) < kAtRest;
}

std::vector<Engine::Vec2> Centres(const std::vector<FocusCandidate>& candidates) {
    std::vector<Engine::Vec2> centres;
    centres.reserve(candidates.size());
    for (const FocusCandidate& candidate : candidates)
        centres.push_back(candidate.screenRect.Center());
    return centres;
}

}  // namespace

KeyboardNavigator* KeyboardNavigator::Instance() {
    return instance;
}

void KeyboardNavigator::Awake() {
    instance = this;
    Engine::SceneManager::DontDestroyOnLoad(&gameObject());
    ring = Engine::FocusRing::Create(*gameObject().GetScene(), "Popup");
    // Takes the current count as the baseline, so presses made before this component woke are not
    // mistaken for new ones.
    pointerPresses = Engine::Input::PointerPressCount();
}

void KeyboardNavigator::OnDestroy() {
    // Clears the pointer only if it is still this one, so destroying an older navigator does not
    // drop a newer one.
    if (instance == this) instance = nullptr;
}

Engine::GameObject* KeyboardNavigator::Focused() const {
    return ring != nullptr && ring->Shown() ? focus.Get() : nullptr;
}

Engine::Rect KeyboardNavigator::Screen() const {
    const auto* rect =
        ring != nullptr ? ring->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
    return rect != nullptr ? rect->ScreenRect() : Engine::Rect{};
}

int KeyboardNavigator::IndexOfFocus(const std::vector<FocusCandidate>& candidates) const {
    const Engine::GameObject* focused = focus.Get();
    for (int i = 0; i < static_cast<int>(candidates.size()); ++i) {
        if (focused != nullptr && candidates[i].object == focused) return i;
    }
    return -1;
}

bool KeyboardNavigator::FocusNearest(const std::vector<FocusCandidate>& candidates,
                                     Engine::Vec2 point) {
    const int index = FocusMove::Closest(Centres(candidates), point);
    // With no candidates the focus is cleared, and Update looks for a new one each frame while
    // `active` holds.
    focus = Engine::Ref<Engine::GameObject>(index >= 0 ? candidates[index].object : nullptr);
    return index >= 0;
}

void KeyboardNavigator::PressAt(Engine::Vec2 screen) {
    Engine::PointerEvent event{KeyboardPointerId, screen, Engine::PointerPhase::Down};
    event.fromKeyboard = true;
    Engine::Input::Inject(event);
    event.phase = Engine::PointerPhase::Up;
    Engine::Input::Inject(event);
}

// Starts at the parent and passes over lists that are disabled or not vertical, so an entry inside
// such a list finds the next vertical one further out.
Engine::ScrollRect* KeyboardNavigator::ListAround(const Engine::GameObject& object) {
    for (Engine::GameObject* o = object.Parent(); o != nullptr; o = o->Parent()) {
        if (auto* list = o->GetComponent<Engine::ScrollRect>()) {
            if (list->IsActiveAndEnabled() && list->vertical) return list;
        }
    }
    return nullptr;
}

int KeyboardNavigator::Move(const std::vector<FocusCandidate>& candidates, int index,
                            Direction direction) {
    const FocusCandidate& from = candidates[index];
    const int next = FocusMove::Nearest(Centres(candidates), from.screenRect.Center(), direction);
    Engine::ScrollRect* list = ListAround(*from.object);
    const bool vertical = direction == Direction::Up || direction == Direction::Down;
    // A neighbour in the same list is simply moved to; scrolling is considered only when there is
    // none, or when it lies outside this list.
    const bool leavesList = next < 0 || ListAround(*candidates[next].object) != list;
    if (list != nullptr && vertical && leavesList && scrollSteps < MaxScrollSteps) {
        const float position = list->VerticalNormalizedPosition();
        // Position 1 is the top and 0 the bottom; the small margin keeps rounding at either end
        // from asking for scrolls that move nothing.
        const bool more = direction == Direction::Down ? position > 0.001f : position < 0.999f;
        if (more) {
            // One notch the way of the arrow (a positive turn shows what lies above).
            Engine::Input::InjectScroll(
                {from.screenRect.Center(), {0, direction == Direction::Down ? -1.0f : 1.0f}});
            moveAfterScroll = direction;
            ++scrollSteps;
            return index;
        }
    }
    // Reached when the next entry shows, the list is at its end or the notches are used up. In the
    // last two cases the focus may leave the list for `next`.
    moveAfterScroll.reset();
    scrollSteps = 0;
    if (next < 0) return index;
    focus = Engine::Ref<Engine::GameObject>(candidates[next].object);
    return next;
}

// Holds one press at a time: a new one replaces the one waiting and starts both counts again.
void KeyboardNavigator::Await(const FocusCandidate& target) {
    pending = Engine::Ref<Engine::GameObject>(target.object);
    pendingRect = target.screenRect;
    pendingStill = 0;
    pendingFrames = 0;
}

// Searches only the candidates, so a covered or disabled button is ignored. The focus stays where
// it is.
void KeyboardNavigator::PressNamed(const std::vector<FocusCandidate>& candidates,
                                   const char* name) {
    for (const FocusCandidate& candidate : candidates) {
        if (candidate.object->Name() == name) {
            Await(candidate);
            return;
        }
    }
}

void KeyboardNavigator::Update() {
    using Engine::Input;
    using Engine::Key;
    // Focus and focusPoint are left alone here, so the next key can bring the ring back near its
    // old place.
    if (Input::PointerPressCount() != pointerPresses) {
        // The player reached for the pointer: the ring goes, and so does a press not yet made.
        pointerPresses = Input::PointerPressCount();
        active = false;
        pending = {};
        moveAfterScroll.reset();
    }
    const bool arrow = Input::GetKeyDown(Key::Left) || Input::GetKeyDown(Key::Right) ||
                       Input::GetKeyDown(Key::Up) || Input::GetKeyDown(Key::Down);
    const bool enter = Input::GetKeyDown(Key::Space) || Input::GetKeyDown(Key::Enter);
    const bool hint = Input::GetKeyDown(Key::H);
    const bool reload = Input::GetKeyDown(Key::R);
    if (!active && !arrow && !enter && !hint && !reload && !pending && !moveAfterScroll) {
        if (ring->Shown()) ring->Hide();
        return;
    }

    const Engine::Rect screen = Screen();
    if (active && !arrow && !enter && !hint && !reload && !pending && !moveAfterScroll) {
        // Nothing asked: the ring only follows its element, worked out alone while it stays.
        if (Engine::GameObject* focused = focus.Get()) {
            if (std::optional<FocusCandidate> still = FocusCandidates::Describe(*focused, screen)) {
                focusPoint = still->screenRect.Center();
                // The ring is shown again only when its rectangle changed.
                if (!ring->Shown() || !(ring->Target() == still->screenRect))
                    ring->Show(still->screenRect);
                return;
            }
        }
    }
    const std::vector<FocusCandidate> candidates = FocusCandidates::Collect(screen);
    int index = IndexOfFocus(candidates);

    if ((arrow || enter) && !active) {
        // The first key only shows where the focus is.
        active = true;
        const Engine::Vec2 middle = screen.Center();
        // While `focus` still holds an object, the ring returns nearest to where it last stood;
        // otherwise it starts from the middle.
        FocusNearest(candidates, focus ? focusPoint : middle);
        index = IndexOfFocus(candidates);
    } else if (active && index < 0) {
        // What had the focus went away (a popup covered it, a level ended): the nearest now.
        FocusNearest(candidates, focusPoint);
        index = IndexOfFocus(candidates);
    } else if (arrow && index >= 0) {
        const Direction direction = Input::GetKeyDown(Key::Left)    ? Direction::Left
                                    : Input::GetKeyDown(Key::Right) ? Direction::Right
                                    : Input::GetKeyDown(Key::Up)    ? Direction::Up
                                                                    : Direction::Down;
        // A fresh arrow gets the full number of notches; the retry below must not reset this, or
        // the limit would never be reached.
        scrollSteps = 0;
        index = Move(candidates, index, direction);
    } else if (moveAfterScroll && index >= 0) {
        // The list has scrolled a notch: move on if the next entry shows, else scroll again.
        index = Move(candidates, index, *moveAfterScroll);
    } else if (enter && index >= 0) {
        Await(candidates[index]);
    }
    if (hint) PressNamed(candidates, "ButtonHint");
    if (reload) PressNamed(candidates, "ButtonReload");

    if (index >= 0) {
        focusPoint = candidates[index].screenRect.Center();
        ring->Show(candidates[index].screenRect);
    } else if (ring->Shown()) {
        ring->Hide();
    }
    // H and R work without the ring: an old focus may have shown it just above, and this hides it
    // again.
    if (!active && ring->Shown()) ring->Hide();

    if (pending) {
        const FocusCandidate* target = nullptr;
        for (const FocusCandidate& candidate : candidates) {
            if (candidate.object == pending.Get()) target = &candidate;
        }
        if (target == nullptr) {
            pending = {};  // gone before it could take the press
            return;
        }
        // At rest: within half a pixel of where it stood SettleSeconds ago. A popup's overshoot
        // turns back through a frame or two of almost no change, so a single still frame is not
        // enough.
        if (SameRect(target->screenRect, pendingRect)) {
            // Await has just stored this rectangle, so the frame of the key counts too: at 0.02 s
            // a frame the sum runs 0.02, 0.04, 0.06 and the press comes on the third.
            pendingStill += Engine::Time::DeltaTime();
        } else {
            // The stored place changes only here, so slow drift adds up: at 0.2 pixels a frame the
            // third step is 0.6 away and restarts the wait.
            pendingRect = target->screenRect;
            pendingStill = 0;
        }
        // The frame limit overrides both rest and `ready`: after 45 waiting frames the next one
        // presses regardless.
        if ((target->ready && pendingStill >= SettleSeconds) || pendingFrames >= MaxWaitFrames) {
            PressAt(target->screenRect.Center());
            pending = {};
        } else {
            ++pendingFrames;
            // The wait advances only in Update, so another frame is asked for until the press is
            // made.
            Engine::Time::RequestFrame();
        }
    }
}

}  // namespace Tolvar::Keyboard
