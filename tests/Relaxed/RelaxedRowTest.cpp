// The "Relaxed" row in both settings panels: a fifth row after the game's four, off on a fresh
// install, flipped and stored under its own key; without the feature the panels are as before.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/Prefab.h"
#include "Engine/Prefs.h"
#include "Engine/RectTransform.h"
#include "Engine/Text.h"
#include "GamePlay/Controllers/TargetController.h"
#include "Popup/SettingBoxPopup.h"
#include "Popup/SettingPopup.h"
#include "Prefabs/PopupPrefabs.h"
#include "Relaxed/RelaxedPlay.h"
#include "Relaxed/RelaxedSetting.h"
#include "Support/PopupTestWorld.h"

namespace Tolvar::Tests {
namespace {

using Relaxed::RelaxedSetting;

class RelaxedRowTest : public PopupTestWorld {
  protected:
    void SetUp() override {
        PopupTestWorld::SetUp();
        MakeCoinManager(0);
        Engine::CreateGameObject("Controllers")->AddComponent<Controller::TargetController>();
        canvas = MakeCanvas();
        Step();
    }

    UI::SettingBoxPopup* OpenInGame() {
        Engine::GameObject* root =
            Engine::Instantiate(Prefabs::PopupPrefabs::SettingBoxPopup(), canvas);
        auto* popup = root->GetComponent<UI::SettingBoxPopup>();
        popup->OnOpen();
        StepSeconds(0.6);
        return popup;
    }
    UI::SettingPopup* OpenDropDown() {
        Engine::GameObject* root =
            Engine::Instantiate(Prefabs::PopupPrefabs::SettingPanel(), canvas);
        StepSeconds(0.8);  // each row starts a tenth of a second after the one above it
        return root->GetComponent<UI::SettingPopup>();
    }
    // The rows of the in-game panel, top to bottom, by their objects' names.
    static std::vector<std::string> RowNames(Engine::GameObject* panel) {
        std::vector<std::string> names;
        for (Engine::GameObject* child : panel->Children()) {
            if (child->Name().rfind("Row", 0) == 0) names.push_back(child->Name());
        }
        return names;
    }

    Engine::GameObject* canvas = nullptr;
};

TEST_F(RelaxedRowTest, TheInGamePanelShowsItFifthOffThenFlipsAndStoresIt) {
    Relaxed::RelaxedPlay::Install();
    UI::SettingBoxPopup* popup = OpenInGame();
    Engine::GameObject* panel = popup->popupPanelGO;
    EXPECT_EQ(RowNames(panel), (std::vector<std::string>{"RowSound", "RowMusic", "RowVibrate",
                                                         "RowColorSymbols", "RowRelaxed"}));
    Engine::GameObject* row = FindDeep(panel, "RowRelaxed");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(FindDeep(row, "Label")->GetComponent<Engine::Text>()->text, "Relaxed");
    ASSERT_EQ(popup->listedItems.size(), 1u);
    UI::UISettingsSlideItem* item = popup->listedItems[0];
    EXPECT_FLOAT_EQ(item->imageSlideOn->color.a, 0.0f);
    EXPECT_FALSE(Engine::Prefs::HasKey(RelaxedSetting::Key));

    Press(row->GetComponent<Engine::Button>());
    StepSeconds(0.3);
    EXPECT_EQ(Engine::Prefs::GetInt(RelaxedSetting::Key, -1), 1);
    EXPECT_TRUE(RelaxedSetting::Enabled());
    EXPECT_FLOAT_EQ(item->imageSlideOn->color.a, 1.0f);
    EXPECT_FLOAT_EQ(item->rectSlide->anchoredPosition.x, 27.8f);
    Press(row->GetComponent<Engine::Button>());
    StepSeconds(0.3);
    EXPECT_EQ(Engine::Prefs::GetInt(RelaxedSetting::Key, -1), 0);
    EXPECT_FLOAT_EQ(item->imageSlideOn->color.a, 0.0f);

    // Rows one under another without overlap, all inside the panel (screen y grows downwards),
    // the close button below the last.
    const Engine::Rect box = panel->GetComponent<Engine::RectTransform>()->ScreenRect();
    float bottom = box.y;
    for (const std::string& name : RowNames(panel)) {
        const Engine::Rect r =
            FindDeep(panel, name)->GetComponent<Engine::RectTransform>()->ScreenRect();
        EXPECT_GE(r.y, bottom) << name;
        EXPECT_LE(r.y + r.h, box.y + box.h) << name;
        bottom = r.y + r.h;
    }
    const Engine::Rect close =
        FindDeep(panel, "ButtonClose")->GetComponent<Engine::RectTransform>()->ScreenRect();
    const Engine::Rect relaxed = row->GetComponent<Engine::RectTransform>()->ScreenRect();
    EXPECT_GE(close.y, relaxed.y + relaxed.h);
    EXPECT_LE(close.y + close.h, box.y + box.h);
}

TEST_F(RelaxedRowTest, TheDropDownShowsItFifthStoredAsTheInGamePanelDoes) {
    Engine::Prefs::SetInt(RelaxedSetting::Key, 1);
    Relaxed::RelaxedPlay::Install();
    UI::SettingPopup* popup = OpenDropDown();
    ASSERT_EQ(popup->listRectItems.size(), 5u);
    Engine::GameObject* row = &popup->listRectItems[4]->gameObject();
    EXPECT_EQ(row->Name(), "RowRelaxed");
    ASSERT_EQ(popup->listedItems.size(), 1u);
    EXPECT_FALSE(popup->listedItems[0]->disableObject->ActiveSelf());  // shown on
    // Below the colour symbols row by the same step as the rows above it.
    const float step =
        popup->listRectItems[2]->anchoredPosition.y - popup->listRectItems[3]->anchoredPosition.y;
    EXPECT_FLOAT_EQ(
        popup->listRectItems[3]->anchoredPosition.y - popup->listRectItems[4]->anchoredPosition.y,
        step);
    EXPECT_FLOAT_EQ(popup->listRectItems[4]->anchoredPosition.x, 65);  // slid in with the rest

    Press(row->GetComponent<Engine::Button>());
    EXPECT_EQ(Engine::Prefs::GetInt(RelaxedSetting::Key, -1), 0);
    EXPECT_TRUE(popup->listedItems[0]->disableObject->ActiveSelf());
}

TEST_F(RelaxedRowTest, WithoutTheFeatureBothPanelsKeepTheirFourRows) {
    UI::SettingBoxPopup* inGame = OpenInGame();
    EXPECT_EQ(RowNames(inGame->popupPanelGO),
              (std::vector<std::string>{"RowSound", "RowMusic", "RowVibrate", "RowColorSymbols"}));
    EXPECT_EQ(inGame->popupPanelGO->GetComponent<Engine::RectTransform>()->sizeDelta.y, 1290);
    UI::SettingPopup* dropDown = OpenDropDown();
    EXPECT_EQ(dropDown->listRectItems.size(), 4u);
}

}  // namespace
}  // namespace Tolvar::Tests
