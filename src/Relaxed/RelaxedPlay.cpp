/*
 * Hands the countdown and the settings rows pointers to the switch's functions, so no copy of its
 * value is kept here.
 */
#include "Relaxed/RelaxedPlay.h"

#include "GamePlay/Interface/CountdownRule.h"
#include "Relaxed/RelaxedSetting.h"
#include "UI/SettingsRowList.h"

namespace Tolvar::Relaxed {

void RelaxedPlay::Install() {
    Controller::CountdownRule::SetUntimedQuery(&RelaxedSetting::Enabled);
    UI::SettingsRowList::Add({"RowRelaxed", "icon_relaxed", RelaxedSetting::Label,
                              &RelaxedSetting::Enabled, &RelaxedSetting::Flip});
}

}  // namespace Tolvar::Relaxed
