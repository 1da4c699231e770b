/*
 * Drives the tutorial's text box: a text is wrapped, shown and popped in, while a missing text
 * hides the box. Both paths kill the running pop first, so an old tween cannot go on scaling the
 * box.
 */
#include "UI/UITutorial.h"

#include <sstream>

#include "Engine/Ease.h"
#include "Engine/Transform.h"

namespace Tolvar::UI {

void UITutorial::ShowNextDetail(bool /*showBgOverlay*/, const std::optional<std::string>& strText) {
    if (textBoxObject == nullptr) return;
    // Only a missing text hides the box; an empty string still shows it, with nothing written in
    // it.
    if (!strText) {
        HideAndWaitToNextStep();
        return;
    }
    if (textDesBottom != nullptr) textDesBottom->text = WrapLines(*strText, maxCharsPerLine);
    textBoxObject->SetActive(true);
    // A small pop as the text arrives.
    popTween.Kill();
    textBoxObject->transform().SetLocalScale({0.92f, 0.92f, 1});
    popTween = Engine::Tweens::Scale(textBoxObject->transform(), Engine::Vec3::One(), 0.25f)
                   .SetEase(Engine::Ease::OutBack);
}

void UITutorial::HideAndWaitToNextStep() {
    popTween.Kill();
    if (textBoxObject != nullptr) textBoxObject->SetActive(false);
}

std::string UITutorial::WrapLines(const std::string& text, int maxChars) {
    std::istringstream words(text);
    std::string word;
    std::string result;
    std::string line;
    // Reading by words folds every run of white space, line breaks in the text included, into a
    // single break point.
    while (words >> word) {
        // The 1 counts the joining space: with a limit of 30, a line of 20 takes a word of 9 (30)
        // but not one of 10 (31).
        if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > maxChars) {
            result += (result.empty() ? "" : "\n") + line;
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) result += (result.empty() ? "" : "\n") + line;
    return result;
}

}  // namespace Tolvar::UI
