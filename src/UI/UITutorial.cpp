#include "UI/UITutorial.h"

#include <algorithm>
#include <limits>
#include <sstream>
#include <vector>

#include "Engine/Camera.h"
#include "Engine/Ease.h"
#include "Engine/RectTransform.h"
#include "Engine/Transform.h"
#include "GamePlay/Controllers/BoardController.h"

namespace Tolvar::UI {

void UITutorial::ShowNextDetail(bool /*showBgOverlay*/, const std::optional<std::string>& strText) {
    if (textBoxObject == nullptr) return;
    if (!strText) {
        HideAndWaitToNextStep();
        return;
    }
    const std::string lines = WrapLines(*strText, maxCharsPerLine);
    const int count = 1 + static_cast<int>(std::count(lines.begin(), lines.end(), '\n'));
    if (textDesBottom != nullptr) {
        textDesBottom->text = lines;
        if (auto* rect = textDesBottom->GetComponent<Engine::RectTransform>())
            rect->sizeDelta.y = static_cast<float>(count) * lineHeight;
    }
    shownLines = count;
    PlaceBox();
    textBoxObject->SetActive(true);
    // A small pop as the text arrives.
    popTween.Kill();
    textBoxObject->transform().SetLocalScale({0.92f, 0.92f, 1});
    popTween = Engine::Tweens::Scale(textBoxObject->transform(), Engine::Vec3::One(), 0.25f)
                   .SetEase(Engine::Ease::OutBack);
}

void UITutorial::LateUpdate() {
    // A window that changes shape moves the board: the box follows.
    const Engine::RectTransform* area = gameObject().GetComponent<Engine::RectTransform>();
    if (area == nullptr || shownLines == 0 || textBoxObject == nullptr ||
        !textBoxObject->ActiveSelf())
        return;
    const Engine::Rect screen = area->ScreenRect();
    if (screen.w != placedFor.x || screen.h != placedFor.y) PlaceBox();
}

void UITutorial::PlaceBox() {
    auto* box = textBoxObject->GetComponent<Engine::RectTransform>();
    const Engine::RectTransform* area = gameObject().GetComponent<Engine::RectTransform>();
    if (box == nullptr || area == nullptr) return;
    box->sizeDelta = {-2 * sideMargin, BoxHeight(shownLines)};
    box->anchoredPosition = {0, boxBottom};
    const Engine::Rect screen = area->ScreenRect();
    placedFor = {screen.w, screen.h};
    const float height = area->Size().y;
    if (screen.h <= 0 || height <= 0) return;
    const float scale = screen.h / height;
    // How far above the area's bottom the board begins, in the area's own units.
    const float boardAbove = (screen.y + screen.h - BoardBottomOnScreen()) / scale;
    const bool coversBoard = boxBottom + BoxHeight(shownLines) > boardAbove - boardGap;
    // Beside the show/hide button, where the screen is wide enough to keep the box its width.
    const float besideWidth = area->Size().x - sideMargin - besideButtonClearance;
    if (coversBoard && besideWidth >= minBoxWidth) {
        box->anchoredPosition = {-(besideButtonClearance - sideMargin) / 2, besideButtonBottom};
        box->sizeDelta.x = -(sideMargin + besideButtonClearance);
    }
}

float UITutorial::BoardBottomOnScreen() {
    const Controller::BoardController* board = Controller::BoardController::Instance();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (board == nullptr || camera == nullptr) return -std::numeric_limits<float>::infinity();
    // The bottom row's lower edge and the wall under it.
    return camera->WorldToScreen(board->GetPositionInTileGrid(0, 0) + Engine::Vec3{0, -1.4f, 0}).y;
}

void UITutorial::HideAndWaitToNextStep() {
    popTween.Kill();
    if (textBoxObject != nullptr) textBoxObject->SetActive(false);
}

namespace {

// Greedy lines of at most `width` characters; a word longer than that keeps a line of its own.
std::vector<std::string> GreedyLines(const std::vector<std::string>& words, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& word : words) {
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

std::string UITutorial::WrapLines(const std::string& text, int maxChars) {
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    const std::size_t limit = static_cast<std::size_t>(std::max(maxChars, 1));
    std::vector<std::string> lines = GreedyLines(words, limit);
    // The narrowest width that still needs no more lines, so no word is left alone below.
    for (std::size_t width = limit; width > 1; --width) {
        std::vector<std::string> narrower = GreedyLines(words, width - 1);
        if (narrower.size() > lines.size()) break;
        lines = std::move(narrower);
    }
    std::string result;
    for (const std::string& line : lines) result += (result.empty() ? "" : "\n") + line;
    return result;
}

}  // namespace Tolvar::UI
