#pragma once
// A screen or popup declared in one place: a table of its widgets (what each is, its name, where
// it sits, what it shows and what a press does), built by the screen kit in the order declared.
// Either line by line,
//     ScreenBuilder screen("ComingSoon");
//     screen.AddImage("Panel", "panel").In("SafeArea").Size({860, 1075});
//     screen.AddText("Title", "Coming soon").In("Panel").At({0, -10}).Size({760, 120}).Font(88);
// or as a table of Widget records passed to Add. A widget is known by its path: its parent's path,
// a slash and its name ("Panel/ButtonClose/Icon"), so that two buttons may each have an "Icon".
// The parts the kit makes inside a widget are known by their paths too: a button's "Icon" and
// "Label", a switch row's "Icon", "Label", "Toggle", "Toggle/Track", "Toggle/On", "Toggle/Knob".
// A widget of a kind the kit does not know, two widgets of one name in one parent, or a widget
// placed in one not declared before it stop the build with a ScreenDeclarationError naming the
// screen and the widget, before any object is made.

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Math.h"
#include "Engine/Prefab.h"
#include "Engine/Text.h"
#include "UI/ScreenKit.h"

namespace Tolvar::UI {

class ScreenDeclarationError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

class ScreenBuilder {
  public:
    // The kinds the kit builds.
    static constexpr const char* Rect = "rect";          // an empty rectangle to place others in
    static constexpr const char* Fill = "fill";          // an empty rectangle filling its parent
    static constexpr const char* Backdrop = "backdrop";  // the dark layer that swallows presses
    static constexpr const char* Image = "image";
    static constexpr const char* Text = "text";
    static constexpr const char* Button = "button";  // a picture that presses; icon, label optional
    static constexpr const char* List = "list";      // a scrolling viewport
    static constexpr const char* Grid = "grid";      // rows of cells; in a list, what scrolls
    static constexpr const char* Template = "template";  // a prefab's tree, made in its place
    // A settings row: icon, label and a sliding on/off switch; the whole row presses at once.
    static constexpr const char* Switch = "switch";
    // Objects of the world, placed in world units from their parent (the lesson's hand and its
    // dim layer): a plain object, a picture, and a picture that keeps covering the camera's view
    // (`size` gives its shape).
    static constexpr const char* WorldObject = "object";
    static constexpr const char* WorldSprite = "sprite";
    static constexpr const char* Cover = "cover";
    static const std::vector<std::string>& Kinds();

    struct Widget {
        std::string kind;
        std::string name;
        std::string parent;  // the path of a widget declared before; empty for the screen's root
        Engine::Vec2 position{0, 0};
        Engine::Vec2 size{0, 0};
        Engine::Vec2 anchor = ScreenKit::Center;
        bool stretch = false;  // fills its parent (position, size and anchor unused)
        Engine::Vec2 pivot = ScreenKit::Center;  // the point of it that `position` places
        std::string sprite;                      // image, button
        std::string icon;                        // button: a picture over its middle
        std::string text;                        // text; button: a label over its middle
        float fontSize = 0;
        Engine::Color color = Engine::Color::White();  // AddText, AddBackdrop: the kit's own
        bool bold = false;
        std::function<void()> onPressed;
        bool pressAtOnce = false;  // the press runs with the click, not after its animation
        Engine::Prefab prefab;     // template
        bool silent = false;       // button, switch: no click of its own
        // With `anchor`, the corners of the parent it spans (`size` then adds to that span).
        std::optional<Engine::Vec2> anchorMax;
        Engine::Text::Align align = Engine::Text::Align::Center;  // text
        // Sprite, cover: the renderer's layer and order; object: a sorting group's, when a
        // layer is named.
        std::string sortingLayer;
        int sortingOrder = 0;
    };

    // One declared widget, its details given by chained calls.
    class Line {
      public:
        Line(ScreenBuilder& screen, std::size_t index) : screen_(screen), index_(index) {}
        Line& In(const std::string& parent);
        Line& At(Engine::Vec2 position);
        Line& Size(Engine::Vec2 size);
        Line& Anchor(Engine::Vec2 anchor);
        Line& Stretch();
        Line& Pivot(Engine::Vec2 pivot);
        Line& Font(float fontSize);
        Line& Color(Engine::Color color);
        Line& Bold();
        Line& Icon(const std::string& sprite);
        Line& Label(const std::string& text);
        Line& OnPress(std::function<void()> onPressed);
        Line& OnPressAtOnce(std::function<void()> onPressed);
        Line& Silent();
        Line& Anchors(Engine::Vec2 min, Engine::Vec2 max);
        Line& Align(Engine::Text::Align align);
        Line& Sorting(const std::string& layer, int order);
        Line& Order(int order);

      private:
        Widget& widget();
        ScreenBuilder& screen_;
        std::size_t index_;
    };

    // The objects made, by their paths.
    class Built {
      public:
        Engine::GameObject* Object(const std::string& path) const;
        template <class T>
        T* Get(const std::string& path) const {
            return Object(path)->GetComponent<T>();
        }

      private:
        friend class ScreenBuilder;
        std::string screen_;
        std::map<std::string, Engine::GameObject*> objects_;
    };

    explicit ScreenBuilder(std::string screen);

    Line Add(Widget widget);
    Line AddRect(const std::string& name);
    Line AddFill(const std::string& name);
    Line AddBackdrop(const std::string& name);
    Line AddImage(const std::string& name, const std::string& sprite);
    // Text in the kit's light colour unless told.
    Line AddText(const std::string& name, const std::string& text);
    Line AddButton(const std::string& name, const std::string& sprite);
    Line AddList(const std::string& name);
    Line AddGrid(const std::string& name);
    // The tree of `prefab`, made where it is declared (so that what comes later draws over it).
    Line AddTemplate(const std::string& name, Engine::Prefab prefab);
    // Its UISettingsSlideItem is on the row's object.
    Line AddSwitch(const std::string& name, const std::string& icon, const std::string& label);
    Line AddObject(const std::string& name);
    Line AddSprite(const std::string& name, const std::string& sprite);
    Line AddCover(const std::string& name, const std::string& sprite);

    const std::vector<Widget>& Widgets() const { return widgets_; }
    static std::string PathOf(const Widget& widget);
    // The tall panel the list-like screens share (the level list, My levels, the daily): the
    // backdrop, a "SafeArea" filling the screen, its "Panel", the title at the panel's top and
    // the close button beside it ("SafeArea/Panel/ButtonClose"). The title's line, to adjust.
    Line AddTallPanel(const std::string& title, std::function<void()> onClose);

    // Checks the whole table, then makes its objects under `root`.
    Built Build(Engine::GameObject* root) const;

  private:
    void Check() const;
    // The paths of the parts the kit makes inside `widget`.
    static std::vector<std::string> PartsOf(const Widget& widget);
    std::string screen_;
    std::vector<Widget> widgets_;
};

}  // namespace Tolvar::UI
