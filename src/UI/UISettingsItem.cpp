/*
 * Turns a switch's state into the overlay's visibility by inverting it; disableObject must be set
 * before the call.
 */
#include "UI/UISettingsItem.h"

#include "Engine/GameObject.h"

namespace Tolvar::UI {

void UISettingsItem::Refresh(bool enable) {
    disableObject->SetActive(!enable);
}

}  // namespace Tolvar::UI
