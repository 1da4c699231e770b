/*
 * Gives the settings list a row that reads its state and flips it through functions, so no copy is
 * kept here.
 */
#include "App/MotionRow.h"

#include "Access/MotionSetting.h"
#include "Engine/ReducedMotion.h"
#include "UI/SettingsRowList.h"

namespace Lumora {

void MotionRow::List() {
    using Tolvar::Access::MotionSetting;
    Tolvar::UI::SettingsRowList::Add({"RowReducedMotion", "icon_motion", MotionSetting::Label,
                                      &Engine::ReducedMotion::On, [] { MotionSetting::Flip(); }});
}

}  // namespace Lumora
