#pragma once
// A screen or popup that answers the back key (Escape, Backspace, a phone's back button).

namespace Tolvar::UI {

class IBackKeyHandler {
  public:
    // How high it stands: popups above screens, confirmations above other popups. The highest
    // active handler gets the key, alone.
    static constexpr int ScreenLayer = 0;
    static constexpr int PopupLayer = 10;
    static constexpr int ConfirmLayer = 20;

    virtual ~IBackKeyHandler() = default;
    virtual int BackKeyLayer() const = 0;
    // Whether it answers now at all (a hidden panel does not).
    virtual bool WantsBackKey() const { return true; }
    // Its close or cancel action, if it has one now; taking the key without acting is fine (a
    // popup with neither keeps the key from the screen beneath it).
    virtual void OnBackKey() = 0;
};

}  // namespace Tolvar::UI
