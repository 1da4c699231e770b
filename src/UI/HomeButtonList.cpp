/*
 * Keeps one process-wide list of home buttons in Engine::ProcessState, which Add writes and
 * Buttons reads.
 */
#include "UI/HomeButtonList.h"

#include "Engine/ProcessState.h"

namespace Tolvar::UI {

namespace {
struct Listed {
    std::vector<HomeButtonList::Button> buttons;
};
}  // namespace

void HomeButtonList::Add(Button button) {
    std::vector<Button>& buttons = Engine::ProcessState::Get<Listed>().buttons;
    for (Button& listed : buttons) {
        if (listed.name == button.name) {
            // The replacement takes the old entry's place, so the order of the row doesn't change.
            listed = std::move(button);
            return;
        }
    }
    buttons.push_back(std::move(button));
}

const std::vector<HomeButtonList::Button>& HomeButtonList::Buttons() {
    return Engine::ProcessState::Get<Listed>().buttons;
}

}  // namespace Tolvar::UI
