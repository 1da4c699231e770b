/*
 * Builds the lose, win, settings and hint popups and the coin counter as object trees, each
 * wrapped in a prefab. A builder puts the component on a root that fills the parent, describes the
 * children to a ScreenBuilder, calls Build, and then looks parts up by path to store them in the
 * component's fields. The path strings tie the two halves together, so a renamed child must be
 * renamed in its lookups and in its children's In paths too. Parts that wait for a later moment
 * are switched off last, after the lookups. Both settings builders append the rows of
 * SettingsRowList behind their four fixed ones and rely on that order.
 */
#include "Prefabs/PopupPrefabs.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "Configs/UnlockProgressSO.h"
#include "Data/Const.h"
#include "Engine/Canvas.h"
#include "Engine/SkeletonAnimation.h"
#include "Engine/Tween.h"
#include "Popup/HintNoWinPopup.h"
#include "Popup/LevelLosePopup.h"
#include "Popup/LevelWinPopup.h"
#include "Popup/SettingBoxPopup.h"
#include "Popup/SettingPopup.h"
#include "UI/ScreenBuilder.h"
#include "UI/ScreenKit.h"
#include "UI/SettingsRowList.h"
#include "UI/UICoin.h"
#include "UI/UICoinEffect.h"
#include "UI/UICoinFlyItem.h"
#include "UI/UISettingsItem.h"
#include "UI/UISettingsSlideItem.h"

namespace Tolvar::Prefabs {

namespace {

using W = UI::ScreenKit;
using Engine::Color;
using Engine::GameObject;
using Engine::Vec2;

// The dialog panel (sprite "panel", 4:5), a little below the middle so that its top stays clear
// of the coin counter in the top bar.
constexpr Vec2 kPanelSize{900, 1125};
// Offsets count upwards from the middle: with a height of 1125 the panel runs from 532.5 above the
// middle down to 592.5 below it.
constexpr Vec2 kPanelPos{0, -30};
// The win popup's extra height, shared out above and below its picture.
constexpr float kWinRoom = 200;

GameObject* PopupRoot(GameObject* parent, const std::string& name) {
    return &W::Stretched(parent, name)->gameObject();
}

// The panel holds the clock and a content area side by side, and the content area holds the revive
// and retry offers on top of each other. What is visible at a given moment is decided by
// activating these objects, not by moving them.
GameObject* BuildLevelLosePopup(GameObject* parent) {
    GameObject* root = PopupRoot(parent, "LevelLosePopup");
    auto* popup = root->AddComponent<UI::LevelLosePopup>();
    UI::ScreenBuilder screen("LevelLosePopup");
    screen.AddBackdrop("Backdrop");
    screen.AddImage("Panel", "panel").At(kPanelPos).Size(kPanelSize);
    screen.AddText("Title", "TIME'S UP!")
        .In("Panel")
        .At({0, 430})
        .Size({820, 130})
        .Font(92)
        .Color(W::Gold)
        .Bold();
    // The ticking clock of the first two seconds: a rocking alarm clock.
    screen.AddImage("Clock", "clock").In("Panel").At({0, 20}).Size({460, 460});
    screen.AddFill("Content").In("Panel");

    // Revive offer: the seconds on a timer badge, the question, the price on the play-on button.
    const int seconds = Data::Const::SecondsToRevive[0];
    screen.AddFill("RevivePanel").In("Panel/Content");
    const std::string revive = "Panel/Content/RevivePanel";
    screen.AddImage("SecondsBadge", "timer_bg").In(revive).At({0, 230}).Size({540, 180});
    // The badge and the question take their wording from the popup's own static functions, so the
    // first offer built here reads the same as any text the popup makes with them later.
    screen.AddText("Seconds", UI::LevelLosePopup::ReviveBadgeText(seconds))
        .In(revive + "/SecondsBadge")
        .At({30, 0})
        .Size({400, 140})
        .Font(104)
        .Bold();
    screen.AddImage("ClockIcon", "clock").In(revive).At({-250, 230}).Size({150, 150});
    screen.AddText("Description", UI::LevelLosePopup::ReviveQuestionText(seconds))
        .In(revive)
        .At({0, 60})
        .Size({820, 110})
        .Font(50)
        .Color(W::TextSoft);
    screen.AddButton("ButtonPlayOn", "button_green")
        .In(revive)
        .At({0, -150})
        .Size({620, 207})
        .OnPress([popup] { popup->OnButtonPlayOnClicked(); });
    const std::string playOn = revive + "/ButtonPlayOn";
    screen.AddText("Label", "PLAY ON").In(playOn).At({0, 38}).Size({560, 90}).Font(66).Bold();
    screen.AddImage("Coin", "coin").In(playOn).At({-70, -42}).Size({78, 78});
    // Entry 0 of the price list goes with entry 0 of the seconds list used above: both describe
    // the first revive offer.
    screen.AddText("Price", std::to_string(Data::Const::CoinNumSpendToRevive[0]))
        .In(playOn)
        .At({40, -42})
        .Size({220, 80})
        .Font(62)
        .Color(W::Gold)
        .Bold();
    screen.AddButton("ButtonNoThanks", "button_grey")
        .In(revive)
        .At({0, -385})
        .Size({420, 140})
        .OnPress([popup] { popup->OnButtonGiveUpClicked(); });
    screen.AddText("Label", "No thanks")
        .In(revive + "/ButtonNoThanks")
        .Size({380, 100})
        .Font(54)
        .Bold();

    // Retry offer.
    screen.AddFill("RetryPanel").In("Panel/Content");
    const std::string retry = "Panel/Content/RetryPanel";
    // The level number is a filler; the popup gets this text as textLevelId.
    screen.AddText("LevelId", "LEVEL 1").In(retry).At({0, 230}).Size({820, 140}).Font(110).Bold();
    screen.AddText("Message", "Out of time. Try the level again!")
        .In(retry)
        .At({0, 90})
        .Size({820, 100})
        .Font(50)
        .Color(W::TextSoft);
    screen.AddButton("ButtonRetry", "button_blue")
        .In(retry)
        .At({0, -150})
        .Size({620, 207})
        .OnPress([popup] { popup->OnButtonRetryClicked(); });
    screen.AddImage("Icon", "icon_reload")
        .In(retry + "/ButtonRetry")
        .At({-170, 0})
        .Size({110, 110});
    screen.AddText("Label", "RETRY")
        .In(retry + "/ButtonRetry")
        .At({45, 0})
        .Size({360, 110})
        .Font(76)
        .Bold();

    // The not-enough-coins notice pops up below the panel.
    screen.AddImage("NotEnoughCoins", "text_box").In("Panel").At({0, -650}).Size({800, 160});
    // The notice is a child of the panel, not of the content, so switching between the two offers
    // leaves it alone. At y = -650 and 160 high its top edge is at -570, just under the panel's
    // bottom edge at -562.5.
    screen.AddText("Label", "Not enough coins")
        .In("Panel/NotEnoughCoins")
        .Size({740, 110})
        .Font(60)
        .Color(W::Gold)
        .Bold();
    const UI::ScreenBuilder::Built built = screen.Build(root);

    popup->popupPanelGO = built.Object("Panel");
    // A plain image object takes the skeleton's place here; the two values below give the size of
    // its rocking in degrees and its timing in seconds.
    popup->clockSkeleton = built.Object("Panel/Clock");
    popup->clockRockDegrees = 9;
    popup->clockRockSeconds = 0.12f;
    popup->popupContentObject = built.Object("Panel/Content");
    popup->revivePanelObject = built.Object(revive);
    popup->textSecondsReviveImage = built.Get<Engine::Text>(revive + "/SecondsBadge/Seconds");
    popup->textSecondsReviveDes = built.Get<Engine::Text>(revive + "/Description");
    popup->textCoinsRevive = built.Get<Engine::Text>(playOn + "/Price");
    popup->buttonNoThanks = built.Get<Engine::Button>(revive + "/ButtonNoThanks");
    popup->retryPanelObject = built.Object(retry);
    popup->textLevelId = built.Get<Engine::Text>(retry + "/LevelId");
    popup->transformTextNotEnoughCoins = built.Object("Panel/NotEnoughCoins");
    // The clock stays active and the content is hidden, so the popup opens on the clock. The
    // revive panel keeps its own active flag: activating the content alone brings up the revive
    // offer, while the retry offer needs its own activation and the revive panel switched off.
    built.Object("Panel/Content")->SetActive(false);
    built.Object(retry)->SetActive(false);
    built.Object("Panel/NotEnoughCoins")->SetActive(false);
    return root;
}

// The trophy and the unlock progress take the same place in the middle of the panel, so both start
// hidden and the popup activates the one that suits the win.
GameObject* BuildLevelWinPopup(GameObject* parent) {
    GameObject* root = PopupRoot(parent, "LevelWinPopup");
    auto* popup = root->AddComponent<UI::LevelWinPopup>();
    // Loaded on each build, before the layout, so the component has its list from the start.
    popup->listUnlockProgress = Config::UnlockProgressSO::LoadList();
    UI::ScreenBuilder screen("LevelWinPopup");
    screen.AddBackdrop("Backdrop");
    // Taller than the other popups: a row under the caption and a line above the reward are
    // left free for what else a win earns (WinPopupOpenedEvent).
    screen.AddImage("Panel", "panel").At({0, -60}).Size({kPanelSize.x, kPanelSize.y + kWinRoom});
    // Parts above the middle move up by half of kWinRoom and parts below move down by the same
    // amount, while the picture stays. The ribbon thus sits at 505 + 100 = 605, and with half its
    // height, 143.5, it sticks out 86 pixels over the panel's top edge at 662.5.
    screen.AddImage("Ribbon", "ribbon").In("Panel").At({0, 505 + kWinRoom / 2}).Size({860, 287});
    screen.AddText("LevelId", "LEVEL 1")
        .In("Panel/Ribbon")
        .At({0, 22})
        .Size({620, 120})
        .Font(92)
        .Bold();
    screen.AddText("Complete", "COMPLETE!")
        .In("Panel")
        .At({0, 315 + kWinRoom / 2})
        .Size({820, 110})
        .Font(80)
        .Color(W::Gold)
        .Bold();
    screen.AddImage("WinPicture", "trophy").In("Panel").At({0, 30}).Size({400, 400});

    // Unlock progress: the item's picture, dimmed, lit from the bottom up as the bar fills.
    const std::string unlock = "Panel/UnlockProgress";
    // A plain rectangle that groups the whole unlock display, so one SetActive shows or hides it.
    screen.AddRect("UnlockProgress").In("Panel").At({0, 10}).Size({820, 600});
    screen.AddImage("UnlockItem", "")
        .In(unlock)
        .At({0, 55})
        .Size({330, 330})
        .Color({0.22f, 0.25f, 0.42f, 1});
    // Only an empty area the size of the item's picture; its image is added after Build, where the
    // fill settings can be made.
    screen.AddFill("Fill").In(unlock + "/UnlockItem");
    screen.AddText("Percent", "0%").In(unlock).At({0, -175}).Size({400, 100}).Font(76).Bold();
    screen.AddText("Title", "")
        .In(unlock)
        .At({0, -225})
        .Size({800, 100})
        .Font(64)
        .Color(W::Gold)
        .Bold();
    // Lies across the lower edge of the item's picture, which ends at 55 - 165 = -110 while this
    // box spans -122 to -18.
    screen.AddImage("UnlockSuccess", "text_box").In(unlock).At({0, -70}).Size({520, 104});
    screen.AddText("Label", "UNLOCKED!")
        .In(unlock + "/UnlockSuccess")
        .Size({480, 90})
        .Font(62)
        .Color(W::Gold)
        .Bold();

    // The reward display.
    screen.AddRect("Reward").In("Panel").At({0, -250 - kWinRoom / 2}).Size({400, 120});
    screen.AddImage("Coin", "coin").In("Panel/Reward").At({-75, 0}).Size({112, 112});
    screen.AddText("Amount", "+" + std::to_string(Data::Const::CoinNumEarnOnWinLevel))
        .In("Panel/Reward")
        .At({60, 0})
        .Size({220, 110})
        .Font(80)
        .Color(W::Gold)
        .Bold();

    // With the extra room the button's centre is at -515 and its top edge at -415, 5 pixels under
    // the reward row, which ends at -410. Moving or enlarging one of them needs a look at the
    // other.
    screen.AddButton("ButtonNext", "button_green")
        .In("Panel")
        .At({0, -415 - kWinRoom / 2})
        .Size({600, 200})
        .OnPress([popup] { popup->OnButtonNextClicked(); });
    screen.AddText("Label", "NEXT")
        .In("Panel/ButtonNext")
        .At({-30, 0})
        .Size({300, 110})
        .Font(80)
        .Bold();
    screen.AddImage("Icon", "icon_play").In("Panel/ButtonNext").At({150, 0}).Size({90, 90});
    const UI::ScreenBuilder::Built built = screen.Build(root);

    popup->popupPanelGO = built.Object("Panel");
    popup->textLevelId = built.Get<Engine::Text>("Panel/Ribbon/LevelId");
    popup->imageWinNormalObject = built.Object("Panel/WinPicture");
    popup->unlockProcessPanel = built.Object(unlock);
    auto* item = built.Get<Engine::Image>(unlock + "/UnlockItem");
    // The rectangle and the image belong to the same object: one serves for size and movement, the
    // other for the picture.
    popup->rectImageUnlockItem = item->GetComponent<Engine::RectTransform>();
    popup->imageUnlockItem = item;
    // The bright copy lies exactly over the dimmed picture and is uncovered by fillAmount: at 0.25
    // the lowest quarter shows, 82.5 of the 330 pixels. For the effect to look right, both images
    // need the same sprite. It takes no touches and starts empty.
    auto* fill = built.Object(unlock + "/UnlockItem/Fill")->AddComponent<Engine::Image>();
    fill->raycastTarget = false;
    fill->fillMethod = Engine::Image::FillMethod::Vertical;
    fill->fillOrigin = 0;
    fill->fillAmount = 0;
    popup->imageSliderProgress = fill;
    popup->textPercent = built.Get<Engine::Text>(unlock + "/Percent");
    popup->textTitle = built.Get<Engine::Text>(unlock + "/Title");
    popup->unlockSuccessPanel = built.Object(unlock + "/UnlockSuccess");
    popup->coinObject = built.Object("Panel/Reward");
    popup->buttonNext = built.Get<Engine::Button>("Panel/ButtonNext");
    built.Object("Panel/WinPicture")->SetActive(false);
    // The title and the success box are hidden on their own as well as through their parent below,
    // so activating the unlock display first shows just the picture and the percentage.
    popup->textTitle->gameObject().SetActive(false);
    built.Object(unlock + "/UnlockSuccess")->SetActive(false);
    built.Object(unlock)->SetActive(false);
    built.Object("Panel/Reward")->SetActive(false);
    return root;
}

// The layout is worked out from the number of listed rows, so a row added to SettingsRowList needs
// no change here. Each row's press handler calls the popup, which holds the rows as items to show
// their state.
GameObject* BuildSettingBoxPopup(GameObject* parent) {
    GameObject* root = PopupRoot(parent, "SettingBoxPopup");
    auto* popup = root->AddComponent<UI::SettingBoxPopup>();
    // Four rows of the game's own, then the listed ones. With more than four the rows close up
    // and the panel grows downwards, its top staying clear of the coin counter above it.
    const std::vector<UI::SettingsRowList::Row>& listed = UI::SettingsRowList::Rows();
    const float rowStep = listed.empty() ? 190.0f : 170.0f;
    // Half the panel's height: 720 for the title and the close button, plus one step between
    // neighbouring rows, of which there are 3 + listed. Without listed rows this is (720 + 570) /
    // 2 = 645, with one it is (720 + 680) / 2 = 700.
    const float half = (720 + rowStep * static_cast<float>(3 + listed.size())) / 2;
    auto rowY = [half, rowStep](std::size_t row) {
        return half - 350 - rowStep * static_cast<float>(row);
    };

    UI::ScreenBuilder screen("SettingBoxPopup");
    screen.AddBackdrop("Backdrop");
    // The centre moves down by as much as half grows, which pins the top edge at 645: one listed
    // row puts the centre at -55, and -55 + 700 is 645 again.
    screen.AddImage("Panel", "panel").At({0, 645 - half}).Size({880, 2 * half});
    screen.AddText("Title", "SETTINGS")
        .In("Panel")
        .At({0, half - 140})
        .Size({700, 130})
        .Font(92)
        .Color(W::Gold)
        .Bold();
    // The sound switch gives its own click when turned on, so its press is silent.
    screen.AddSwitch("RowSound", "icon_sound", "Sound")
        .In("Panel")
        .At({0, rowY(0)})
        .OnPressAtOnce([popup] { popup->OnButtonSoundClicked(); })
        .Silent();
    screen.AddSwitch("RowMusic", "icon_music", "Music")
        .In("Panel")
        .At({0, rowY(1)})
        .OnPressAtOnce([popup] { popup->OnButtonMusicClicked(); });
    screen.AddSwitch("RowVibrate", "icon_vibrate", "Vibration")
        .In("Panel")
        .At({0, rowY(2)})
        .OnPressAtOnce([popup] { popup->OnButtonVibrateClicked(); });
    screen.AddSwitch("RowColorSymbols", "icon_symbols", "Color symbols")
        .In("Panel")
        .At({0, rowY(3)})
        .OnPressAtOnce([popup] { popup->OnButtonColorSymbolsClicked(); });
    // "AUTO" on the track, clear of the knob, which stands at the "on" end.
    screen.AddText("Auto", "AUTO")
        .In("Panel/RowColorSymbols/Toggle")
        .At({-33, 0})
        .Size({80, 36})
        .Font(19)
        .Bold();
    // The index is captured by value, since the handler runs long after the loop. It counts from 0
    // among the listed rows, while the position continues behind the four fixed rows with 4 + i.
    for (std::size_t i = 0; i < listed.size(); ++i) {
        screen.AddSwitch(listed[i].name, listed[i].icon, listed[i].label)
            .In("Panel")
            .At({0, rowY(4 + i)})
            .OnPressAtOnce([popup, i] { popup->OnButtonListedClicked(i); });
    }
    // The last row always ends up at 370 - half, so the button keeps 215 pixels below it however
    // many rows there are.
    screen.AddButton("ButtonClose", "button_round")
        .In("Panel")
        .At({0, 155 - half})
        .Size({170, 170})
        .OnPressAtOnce([popup] { popup->OnButtonCloseClicked(); });
    screen.AddImage("Icon", "icon_close").In("Panel/ButtonClose").Size({90, 90});
    const UI::ScreenBuilder::Built built = screen.Build(root);

    popup->popupPanelGO = built.Object("Panel");
    auto row = [&built](const std::string& name) {
        return built.Get<UI::UISettingsSlideItem>("Panel/" + name);
    };
    popup->soundItem = row("RowSound");
    popup->musicItem = row("RowMusic");
    popup->vibrateItem = row("RowVibrate");
    popup->colorSymbolsItem = row("RowColorSymbols");
    // The badge sits inside the Toggle child that AddSwitch makes, so this path also depends on
    // the name used there.
    popup->colorSymbolsAutoBadge = built.Object("Panel/RowColorSymbols/Toggle/Auto");
    popup->listedRows = listed;
    // Items are pushed in the order of the listed rows, so the index passed to
    // OnButtonListedClicked fits both lists. The lookup goes by name, so a listed name must differ
    // from the others in the panel.
    for (const UI::SettingsRowList::Row& listedRow : listed)
        popup->listedItems.push_back(row(listedRow.name));
    return root;
}

// One builder for two variants: with the effect the counter gets a canvas of its own and eight
// hidden coins, without it just the box, the coin and the number. The canvas pointer stays null in
// the plain variant and is not used there.
GameObject* BuildCoinCounter(GameObject* parent, bool hasCoinEffect) {
    GameObject* root = &W::Stretched(parent, "CoinCounter")->gameObject();
    Engine::Canvas* canvas = nullptr;
    if (hasCoinEffect) {
        canvas = root->AddComponent<Engine::Canvas>();
        canvas->overrideSorting = true;
    }

    UI::ScreenBuilder screen("CoinCounter");
    // Anchored to the top right corner, so both offsets are negative to point into the screen and
    // the box keeps its distance on other screen shapes.
    screen.AddImage("Box", "text_box").Anchor({1, 1}).At({-250, -235}).Size({380, 104});
    screen.AddImage("Coin", "coin").In("Box").At({-180, 0}).Size({128, 128});
    screen.AddText("Number", "0")
        .In("Box")
        .At({30, 0})
        .Size({280, 90})
        .Font(62)
        .Color(W::Gold)
        .Bold();
    // The flying coins start in a loose ring around the win popup's reward display.
    constexpr int kCoins = 8;
    if (hasCoinEffect) {
        screen.AddFill("CoinEffect");
        for (int i = 0; i < kCoins; ++i) {
            // The coins stand 45 degrees apart, turned by 0.4 radians so that none lies exactly on
            // an axis; even ones take the outer radius, odd ones the inner. Coin 0 lands near
            // (157, -194), coin 1 near (40, -163). The cast comes before the division, which keeps
            // the fraction.
            const float angle = 6.2831853f * static_cast<float>(i) / kCoins + 0.4f;
            const float radius = (i % 2 == 0) ? 170.0f : 105.0f;
            const std::string name = "FlyCoin" + std::to_string(i);
            screen.AddRect(name)
                .In("CoinEffect")
                .At({radius * std::cos(angle), -260 + radius * std::sin(angle)})
                .Size({104, 104});
            screen.AddImage("Face", "coin").In("CoinEffect/" + name).Size({104, 104});
        }
    }
    const UI::ScreenBuilder::Built built = screen.Build(root);

    auto* counter = root->AddComponent<UI::UICoin>();
    counter->textCoin = built.Get<Engine::Text>("Box/Number");
    counter->hasCoinEffect = hasCoinEffect;
    // The plain variant ends here because it has no CoinEffect object to look up below.
    if (!hasCoinEffect) return root;

    auto* effect = built.Object("CoinEffect")->AddComponent<UI::UICoinEffect>();
    effect->imageCoinHeaderTrans = built.Object("Box/Coin");
    effect->canvas = canvas;
    for (int i = 0; i < kCoins; ++i) {
        // Must spell the same names as the loop above, and run over the same count.
        const std::string path = "CoinEffect/FlyCoin" + std::to_string(i);
        GameObject* coin = built.Object(path);
        // The skeleton carries the animation state only; the face on the canvas draws it.
        auto* skeleton = coin->AddComponent<Engine::SkeletonAnimation>();
        auto* fly = coin->AddComponent<UI::UICoinFlyItem>();
        fly->rect = coin->GetComponent<Engine::RectTransform>();
        fly->skeleton = skeleton;
        fly->face = built.Object(path + "/Face");
        // Scale zero comes on top of being inactive: a coin that is activated stays invisible
        // until something scales it up, so it does not flash at full size.
        coin->transform().SetLocalScale(Engine::Vec3::Zero());
        coin->SetActive(false);
        effect->coinItems.push_back(fly);
    }
    counter->uiCoinEffect = effect;
    return root;
}

// Fixed and listed rows go into one vector, and a single loop lays them out. A second loop makes
// the items in the same order, so a row's index is also its item's index.
GameObject* BuildSettingPanel(GameObject* parent) {
    GameObject* root = PopupRoot(parent, "SettingPanel");
    auto* popup = root->AddComponent<UI::SettingPopup>();

    // One round switch per row; a dark veil with a slash marks the off state. The sound switch
    // gives its own click when turned on, so its press is silent.
    struct Row {
        std::string name;
        std::string icon;
        std::function<void()> pressed;
        bool silent;
    };
    // Position of the colour symbols in the vector below. The AUTO label and the item lookup both
    // use it, so it must follow if the fixed rows are reordered.
    constexpr std::size_t kColorSymbolsRow = 3;
    std::vector<Row> rows = {
        {"RowSound", "icon_sound", [popup] { popup->OnButtonSoundClicked(); }, true},
        {"RowMusic", "icon_music", [popup] { popup->OnButtonMusicClicked(); }, false},
        {"RowVibrate", "icon_vibrate", [popup] { popup->OnButtonVibrateClicked(); }, false},
        {"RowColorSymbols", "icon_symbols", [popup] { popup->OnButtonColorSymbolsClicked(); },
         false},
    };
    const std::vector<UI::SettingsRowList::Row>& listed = UI::SettingsRowList::Rows();
    for (std::size_t i = 0; i < listed.size(); ++i) {
        rows.push_back({listed[i].name, listed[i].icon,
                        [popup, i] { popup->OnButtonListedClicked(i); }, false});
    }

    UI::ScreenBuilder screen("SettingPanel");
    // Fully transparent, so the board stays visible behind the column; the object is still needed
    // as the area that takes taps beside it.
    screen.AddBackdrop("Backdrop").Color({0, 0, 0, 0});
    // A column at the right edge under the HUD's top bar; a hidden row sits past the screen edge.
    screen.AddRect("Panel").Anchor({1, 1}).Pivot({1, 1}).At({0, -330}).Size(
        {230, 720 + 160 * static_cast<float>(listed.size())});
    // Rows hang from the panel's top left corner, 160 pixels apart: row 0 at -90, row 3 at -570,
    // ending at -640 inside the 720 high panel. A listed row adds 160 to the height, so row 4 at
    // -730 fits in 880.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string path = "Panel/" + rows[i].name;
        auto row = screen.AddButton(rows[i].name, "button_round")
                       .In("Panel")
                       .Anchor({0, 1})
                       .Pivot({0, 0.5f})
                       .At({65, -90 - 160 * static_cast<float>(i)})
                       .Size({140, 140})
                       .OnPressAtOnce(rows[i].pressed);
        if (rows[i].silent) row.Silent();
        screen.AddImage("Icon", rows[i].icon).In(path).Size({76, 76});
        // The veil is added after the icon to cover it, and the slash is its child, so activating
        // or hiding this one object switches the whole off look.
        screen.AddImage("Off", "button_round")
            .In(path)
            .Size({140, 140})
            .Color({0.02f, 0.02f, 0.08f, 0.6f});
        screen.AddImage("Slash", "overlay")
            .In(path + "/Off")
            .Size({104, 12})
            .Color({1.0f, 0.38f, 0.45f, 1});
        // The label belongs to the row's button and not to the veil, so it can show in either
        // state of the switch.
        if (i == kColorSymbolsRow) {
            screen.AddText("Auto", "AUTO")
                .In(path)
                .At({0, -46})
                .Size({124, 40})
                .Font(30)
                .Color(W::Gold)
                .Bold();
        }
    }
    const UI::ScreenBuilder::Built built = screen.Build(root);

    auto* bg = built.Get<Engine::Image>("Backdrop");
    auto* bgButton = bg->gameObject().AddComponent<Engine::Button>();
    // A tap outside the rows reaches the popup through this listener.
    bgButton->AddListener([popup] { popup->OnSettingsPopupBgClicked(); });
    popup->imageBg = bg;
    popup->panelObject = built.Object("Panel");
    std::vector<UI::UISettingsItem*> items;
    for (const Row& row : rows) {
        const std::string path = "Panel/" + row.name;
        // Turned after Build, once the object exists: the flat 104 by 12 bar becomes a diagonal
        // stroke.
        built.Object(path + "/Off/Slash")->transform().SetLocalRotationZ(45);
        auto* item = built.Object(path)->AddComponent<UI::UISettingsItem>();
        item->disableObject = built.Object(path + "/Off");
        popup->listRectItems.push_back(built.Get<Engine::RectTransform>(path));
        items.push_back(item);
    }
    popup->soundItem = items[0];
    popup->musicItem = items[1];
    popup->vibrateItem = items[2];
    popup->colorSymbolsItem = items[kColorSymbolsRow];
    popup->colorSymbolsAutoBadge = built.Object("Panel/RowColorSymbols/Auto");
    popup->listedRows = listed;
    // Skips the four fixed items, so listed item 0 is items[4]. Another fixed row would have to
    // change this offset, or the listed indices would no longer match their items.
    popup->listedItems.assign(items.begin() + 4, items.end());
    return root;
}

// Three objects here are called Icon; they stay apart because they have different parents: the
// panel, the reload button and the close button.
GameObject* BuildHintNoWinPopup(GameObject* parent) {
    GameObject* root = PopupRoot(parent, "HintNoWinPopup");
    auto* popup = root->AddComponent<UI::HintNoWinPopup>();
    UI::ScreenBuilder screen("HintNoWinPopup");
    screen.AddBackdrop("Backdrop");
    screen.AddImage("Panel", "panel").Size({880, 760});
    screen.AddImage("Icon", "icon_bulb").In("Panel").At({0, 230}).Size({150, 150});
    screen.AddText("Message", UI::HintNoWinPopup::Message)
        .In("Panel")
        .At({0, 50})
        .Size({760, 150})
        .Font(58)
        .Bold();
    screen.AddButton("ButtonReload", "button_green")
        .In("Panel")
        .At({0, -150})
        .Size({560, 180})
        .OnPress([popup] { popup->OnButtonReloadClicked(); });
    screen.AddText("Label", "TRY AGAIN")
        .In("Panel/ButtonReload")
        .At({-50, 0})
        .Size({330, 100})
        .Font(64)
        .Bold();
    screen.AddImage("Icon", "icon_reload").In("Panel/ButtonReload").At({195, 0}).Size({76, 76});
    // Reaches to 430 and 370 from the centre, 10 pixels inside the panel's top right corner at 440
    // and 380.
    screen.AddButton("ButtonClose", "button_round")
        .In("Panel")
        .At({360, 300})
        .Size({140, 140})
        .OnPressAtOnce([popup] { popup->OnButtonCloseClicked(); });
    screen.AddImage("Icon", "icon_close").In("Panel/ButtonClose").Size({70, 70});
    popup->popupPanelGO = screen.Build(root).Object("Panel");
    return root;
}

}  // namespace

Engine::Prefab PopupPrefabs::HintNoWinPopup() {
    return {"HintNoWinPopup", BuildHintNoWinPopup};
}

Engine::Prefab PopupPrefabs::LevelLosePopup() {
    return {"LevelLosePopup", BuildLevelLosePopup};
}

Engine::Prefab PopupPrefabs::LevelWinPopup() {
    return {"LevelWinPopup", BuildLevelWinPopup};
}

Engine::Prefab PopupPrefabs::SettingBoxPopup() {
    return {"SettingBoxPopup", BuildSettingBoxPopup};
}

// The flag is captured by value because the build function may run long after this call has
// returned. Both variants carry the same name, so the name does not tell them apart.
Engine::Prefab PopupPrefabs::CoinCounter(bool hasCoinEffect) {
    return {"CoinCounter", [hasCoinEffect](GameObject* parent) {
                return BuildCoinCounter(parent, hasCoinEffect);
            }};
}

Engine::Prefab PopupPrefabs::SettingPanel() {
    return {"SettingPanel", BuildSettingPanel};
}

}  // namespace Tolvar::Prefabs
