/*
 * Collects a screen as a flat list of widget declarations and turns it into game objects in one
 * pass. The Add methods append widgets and return a Line, whose chained calls fill in one widget's
 * fields; no object exists until Build. Build runs Check first, then makes the widgets in the
 * order declared, so a parent must be declared before what is placed in it. Widgets are known by
 * their path of names, such as 'SafeArea/Panel/Title', and Built maps these paths to the objects
 * made, inner parts included.
 */
#include "UI/ScreenBuilder.h"

#include <algorithm>
#include <set>
#include <utility>

#include "Engine/GridLayoutGroup.h"
#include "Engine/Image.h"
#include "Engine/ScrollRect.h"
#include "Engine/SortingGroup.h"
#include "Engine/SpriteRenderer.h"
#include "UI/ScreenBackground.h"
#include "UI/UISettingsSlideItem.h"

namespace Tolvar::UI {

// Check refuses a kind that is missing here, and Build uses what its branch made without a null
// test, so a new kind needs both an entry in this list and a branch in Build.
const std::vector<std::string>& ScreenBuilder::Kinds() {
    static const std::vector<std::string> kinds = {
        Rect, Fill,     Backdrop, Image,       Text,        Button, List,
        Grid, Template, Switch,   WorldObject, WorldSprite, Cover};
    return kinds;
}

ScreenBuilder::Widget& ScreenBuilder::Line::widget() {
    // Looked up by index at each call, since adding another widget can move the stored ones and
    // leave a kept reference dangling.
    return screen_.widgets_[index_];
}

ScreenBuilder::Line& ScreenBuilder::Line::In(const std::string& parent) {
    widget().parent = parent;
    return *this;
}

ScreenBuilder::Line& ScreenBuilder::Line::At(Engine::Vec2 position) {
    widget().position = position;
    return *this;
}

ScreenBuilder::Line& ScreenBuilder::Line::Size(Engine::Vec2 size) {
    widget().size = size;
    return *this;
}

ScreenBuilder::Line& ScreenBuilder::Line::Anchor(Engine::Vec2 anchor) {
    widget().anchor = anchor;
    return *this;
}

ScreenBuilder::Line& ScreenBuilder::Line::Silent() {
    widget().silent = true;
    return *this;
}

ScreenBuilder::Line& ScreenBuilder::Line::Pivot(Engine::Vec2 pivot) {
    widget().pivot = pivot;
    return *this;
}

ScreenBuilder::Line& ScreenBuilder::Line::Anchors(Engine::Vec2 min, Engine::Vec2 max) {
    // The lower corner shares its field with Anchor, so calling Anchor afterwards moves only that
    // corner and keeps anchorMax.
    widget().anchor = min;
    widget().anchorMax = max;
    return *this;
}

ScreenBuilder::Line& ScreenBuilder::Line::Align(Engine::Text::Align align) {
    widget().align = align;
    return *this;
}

ScreenBuilder::Line& ScreenBuilder::Line::Sorting(const std::string& layer, int order) {
    widget().sortingLayer = layer;
    widget().sortingOrder = order;
    return *this;
}

ScreenBuilder::Line& ScreenBuilder::Line::Order(int order) {
    // On a world object this has an effect only together with a layer from Sorting; sprites and
    // covers use it without one too.
    widget().sortingOrder = order;
    return *this;
}

ScreenBuilder::Line& ScreenBuilder::Line::Stretch() {
    widget().stretch = true;
    return *this;
}

ScreenBuilder::Line& ScreenBuilder::Line::Font(float fontSize) {
    widget().fontSize = fontSize;
    return *this;
}

ScreenBuilder::Line& ScreenBuilder::Line::Color(Engine::Color color) {
    widget().color = color;
    return *this;
}

ScreenBuilder::Line& ScreenBuilder::Line::Bold() {
    widget().bold = true;
    return *this;
}

ScreenBuilder::Line& ScreenBuilder::Line::Icon(const std::string& sprite) {
    widget().icon = sprite;
    return *this;
}

ScreenBuilder::Line& ScreenBuilder::Line::Label(const std::string& text) {
    // Shares the field set by AddText and AddSwitch, so it replaces their text; on a button it
    // adds a caption.
    widget().text = text;
    return *this;
}

ScreenBuilder::Line& ScreenBuilder::Line::OnPress(std::function<void()> onPressed) {
    widget().onPressed = std::move(onPressed);
    // Of OnPress and OnPressAtOnce the last one called wins, both for the callback and for the
    // timing. A switch uses InstantButton whichever was called.
    widget().pressAtOnce = false;
    return *this;
}

ScreenBuilder::Line& ScreenBuilder::Line::OnPressAtOnce(std::function<void()> onPressed) {
    widget().onPressed = std::move(onPressed);
    widget().pressAtOnce = true;
    return *this;
}

Engine::GameObject* ScreenBuilder::Built::Object(const std::string& path) const {
    auto found = objects_.find(path);
    if (found == objects_.end()) {
        // An unknown path throws instead of giving null, so a mistyped name is reported with its
        // screen. The path is the full one from the root, as in 'SafeArea/Panel/ButtonClose/Icon'.
        throw ScreenDeclarationError("screen '" + screen_ + "' has no widget '" + path + "'");
    }
    return found->second;
}

std::string ScreenBuilder::PathOf(const Widget& widget) {
    return widget.parent.empty() ? widget.name : widget.parent + "/" + widget.name;
}

ScreenBuilder::ScreenBuilder(std::string screen) : screen_(std::move(screen)) {}

ScreenBuilder::Line ScreenBuilder::Add(Widget widget) {
    widgets_.push_back(std::move(widget));
    return Line(*this, widgets_.size() - 1);
}

namespace {

// Every name gets the same box and size: the longest ("Color symbols") fits it.
Engine::GameObject* MakeSwitch(Engine::GameObject* parent, const ScreenBuilder::Widget& w) {
    ScreenKit::ButtonParts row = ScreenKit::InstantButton(parent, w.name, w.sprite, w.position,
                                                          w.size, w.onPressed, w.anchor);
    // isButtonSound silences the press when true, so it takes the silent flag as it is.
    row.press->isButtonSound = w.silent;
    row.press->percentScale = 104;
    ScreenKit::Picture(row.object, "Icon", w.icon, {-335, 0}, {92, 92});
    constexpr float kLabelLeft = -270;
    constexpr float kLabelWidth = 462;
    // The label's left edge is fixed and Caption is given a centre, so x is -270 + 231 = -39. The
    // right edge is at 192, just short of the toggle, which at 1.5 times 130 starts at 300 - 97.5
    // = 202.5.
    Engine::Text* text =
        ScreenKit::Caption(row.object, "Label", w.text, {kLabelLeft + kLabelWidth / 2, 0},
                           {kLabelWidth, 100}, 56, ScreenKit::TextLight, true);
    text->alignment = Engine::Text::Align::Left;

    // Laid out at the switch's own small size, then scaled up to a thumb-friendly one.
    Engine::GameObject* toggle =
        &ScreenKit::Rect(row.object, "Toggle", {300, 0}, {130, 65})->gameObject();
    toggle->transform().SetLocalScale({1.5f, 1.5f, 1});
    ScreenKit::Picture(toggle, "Track", "toggle_track", {0, 0}, {130, 65},
                       Engine::Color{0.45f, 0.5f, 0.7f, 1});
    Engine::Image* on = ScreenKit::Picture(toggle, "On", "toggle_track", {0, 0}, {130, 65},
                                           Engine::Color{0.3f, 0.95f, 0.55f, 1});
    Engine::Image* knob = ScreenKit::Picture(toggle, "Knob", "toggle_knob", {-27.8f, 0}, {58, 58});
    auto* item = row.object->AddComponent<UISettingsSlideItem>();
    item->rectSlide = knob->GetComponent<Engine::RectTransform>();
    item->imageSlideOn = on;
    return row.object;
}

Engine::SpriteRenderer* MakeSprite(Engine::GameObject* parent, const ScreenBuilder::Widget& w) {
    Engine::GameObject* object = Engine::CreateGameObject(w.name, parent);
    object->transform().SetLocalPosition({w.position.x, w.position.y, 0});
    auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
    renderer->sprite = Engine::Sprite(w.sprite);
    renderer->size = w.size;
    renderer->color = w.color;
    if (!w.sortingLayer.empty()) renderer->sortingLayerName = w.sortingLayer;
    renderer->sortingOrder = w.sortingOrder;
    return renderer;
}

ScreenBuilder::Widget Declared(const char* kind, const std::string& name) {
    ScreenBuilder::Widget widget;
    widget.kind = kind;
    widget.name = name;
    return widget;
}
}  // namespace

ScreenBuilder::Line ScreenBuilder::AddRect(const std::string& name) {
    return Add(Declared(Rect, name));
}

ScreenBuilder::Line ScreenBuilder::AddFill(const std::string& name) {
    return Add(Declared(Fill, name));
}

ScreenBuilder::Line ScreenBuilder::AddTallPanel(const std::string& title,
                                                std::function<void()> onClose) {
    // The names here become paths: content for the panel goes in 'SafeArea/Panel', and declaring
    // one of these widgets again in the same place makes Check throw.
    AddBackdrop("Backdrop");
    AddFill("SafeArea");
    AddImage("Panel", "panel_tall").In("SafeArea").At({0, -40}).Size({980, 1592});
    // Remembered because the close button is added after the title, while the returned Line has to
    // edit the title.
    const std::size_t titleIndex = widgets_.size();
    AddText("Title", title)
        .In("SafeArea/Panel")
        .At({0, 700})
        .Size({600, 120})
        .Font(88)
        .Color(ScreenKit::Gold)
        .Bold();
    // 140 tall: at least 44 pixels on a 360 x 640 phone.
    AddButton("ButtonClose", "button_round")
        .In("SafeArea/Panel")
        .At({392, 700})
        .Size({140, 140})
        .Icon("icon_close")
        .OnPress(std::move(onClose));
    return Line(*this, titleIndex);
}

ScreenBuilder::Line ScreenBuilder::AddBackdrop(const std::string& name) {
    Widget widget = Declared(Backdrop, name);
    // Build copies the widget's colour onto the layer, so the kit's backdrop colour has to be the
    // starting value.
    widget.color = ScreenKit::Backdrop;
    return Add(std::move(widget));
}

ScreenBuilder::Line ScreenBuilder::AddImage(const std::string& name, const std::string& sprite) {
    Widget widget = Declared(Image, name);
    widget.sprite = sprite;
    return Add(std::move(widget));
}

ScreenBuilder::Line ScreenBuilder::AddText(const std::string& name, const std::string& text) {
    Widget widget = Declared(Text, name);
    widget.text = text;
    widget.color = ScreenKit::TextLight;
    return Add(std::move(widget));
}

ScreenBuilder::Line ScreenBuilder::AddButton(const std::string& name, const std::string& sprite) {
    Widget widget = Declared(Button, name);
    widget.sprite = sprite;
    return Add(std::move(widget));
}

ScreenBuilder::Line ScreenBuilder::AddList(const std::string& name) {
    return Add(Declared(List, name));
}

ScreenBuilder::Line ScreenBuilder::AddGrid(const std::string& name) {
    return Add(Declared(Grid, name));
}

ScreenBuilder::Line ScreenBuilder::AddTemplate(const std::string& name, Engine::Prefab prefab) {
    Widget widget = Declared(Template, name);
    widget.prefab = std::move(prefab);
    return Add(std::move(widget));
}

ScreenBuilder::Line ScreenBuilder::AddSwitch(const std::string& name, const std::string& icon,
                                             const std::string& label) {
    Widget widget = Declared(Switch, name);
    widget.sprite = "text_box";
    widget.icon = icon;
    widget.text = label;
    widget.size = {820, 152};
    widget.pressAtOnce = true;
    return Add(std::move(widget));
}

ScreenBuilder::Line ScreenBuilder::AddObject(const std::string& name) {
    return Add(Declared(WorldObject, name));
}

ScreenBuilder::Line ScreenBuilder::AddSprite(const std::string& name, const std::string& sprite) {
    Widget widget = Declared(WorldSprite, name);
    widget.sprite = sprite;
    widget.size = {1, 1};
    return Add(std::move(widget));
}

ScreenBuilder::Line ScreenBuilder::AddCover(const std::string& name, const std::string& sprite) {
    Widget widget = Declared(Cover, name);
    widget.sprite = sprite;
    // For a cover the size only gives the picture's proportions: Size({9, 16}) yields a
    // pictureAspect of 0.5625, and this default a square.
    widget.size = {1, 1};
    return Add(std::move(widget));
}

// Names the child objects that exist inside a switch or button, as full paths. Check reserves them
// and Build looks them up, so this list must match what MakeSwitch and the button branch create.
std::vector<std::string> ScreenBuilder::PartsOf(const Widget& widget) {
    std::vector<std::string> parts;
    if (widget.kind == Switch) {
        // A part comes after the part that holds it: Build finds 'Toggle/Knob' through the entry
        // already stored for 'Toggle'.
        parts = {"Icon", "Label", "Toggle", "Toggle/Track", "Toggle/On", "Toggle/Knob"};
    } else if (widget.kind == Button) {
        if (!widget.icon.empty()) parts.push_back("Icon");
        if (!widget.text.empty()) parts.push_back("Label");
    }
    for (std::string& part : parts) part = PathOf(widget) + "/" + part;
    return parts;
}

// Throws ScreenDeclarationError at the first broken rule. The declared set grows with the loop, so
// it holds the paths of earlier widgets and of their parts, which is what makes the order of
// declaration count.
void ScreenBuilder::Check() const {
    std::set<std::string> declared;
    const std::vector<std::string>& kinds = Kinds();
    for (const Widget& widget : widgets_) {
        const std::string path = PathOf(widget);
        const std::string where = "screen '" + screen_ + "': widget '" + path + "'";
        if (std::find(kinds.begin(), kinds.end(), widget.kind) == kinds.end()) {
            std::string known;
            for (const std::string& kind : kinds) known += (known.empty() ? "" : ", ") + kind;
            throw ScreenDeclarationError(where + " is of kind '" + widget.kind +
                                         "', which the screen kit does not know (it knows " +
                                         known + ")");
        }
        // A slash would make the path ambiguous, since PathOf joins parent and name with one.
        if (widget.name.empty() || widget.name.find('/') != std::string::npos) {
            throw ScreenDeclarationError("screen '" + screen_ + "': a widget of kind '" +
                                         widget.kind + "' needs a name without a slash");
        }
        if (!widget.parent.empty() && !declared.count(widget.parent)) {
            throw ScreenDeclarationError(where + " is placed in '" + widget.parent +
                                         "', which is not declared before it");
        }
        if (widget.kind == Template && !widget.prefab) {
            throw ScreenDeclarationError(where + " is a template without a prefab");
        }
        if (!declared.insert(path).second) {
            const std::string in = widget.parent.empty() ? "its root" : "'" + widget.parent + "'";
            throw ScreenDeclarationError("screen '" + screen_ + "' declares two widgets named '" +
                                         widget.name + "' in " + in);
        }
        // With its parts reserved, a button with an icon can't also be given a widget named
        // 'Icon', and a later widget may be placed in a part such as a switch's 'Toggle'.
        for (const std::string& part : PartsOf(widget)) declared.insert(part);
    }
}

// The declarations stay unchanged, so one builder can build the same screen under several roots.
// Check comes before anything is created, so a faulty declaration throws without leaving half a
// screen under the root.
ScreenBuilder::Built ScreenBuilder::Build(Engine::GameObject* root) const {
    Check();
    Built built;
    built.screen_ = screen_;
    for (const Widget& w : widgets_) {
        // The lookup can't miss: Check has seen each parent among the earlier widgets and their
        // parts, and both were stored as they were made.
        Engine::GameObject* parent = w.parent.empty() ? root : built.objects_.at(w.parent);
        Engine::GameObject* made = nullptr;
        const std::string& kind = w.kind;
        if (kind == Rect) {
            made = &ScreenKit::Rect(parent, w.name, w.position, w.size, w.anchor)->gameObject();
        } else if (kind == Fill) {
            made = &ScreenKit::Stretched(parent, w.name)->gameObject();
        } else if (kind == Backdrop) {
            Engine::Image* layer = ScreenKit::BackdropLayer(parent, w.name);
            layer->color = w.color;
            made = &layer->gameObject();
        } else if (kind == Image) {
            made =
                &ScreenKit::Picture(parent, w.name, w.sprite, w.position, w.size, w.color, w.anchor)
                     ->gameObject();
        } else if (kind == Text) {
            made = &ScreenKit::Caption(parent, w.name, w.text, w.position, w.size, w.fontSize,
                                       w.color, w.bold, w.anchor)
                        ->gameObject();
        } else if (kind == Button) {
            const auto make = w.pressAtOnce ? ScreenKit::InstantButton : ScreenKit::PressButton;
            const ScreenKit::ButtonParts parts =
                make(parent, w.name, w.sprite, w.position, w.size, w.onPressed, w.anchor);
            parts.press->isButtonSound = w.silent;
            made = parts.object;
            if (!w.icon.empty()) {
                // Icon and label scale with the button: at 140 by 140 the icon is 77 square, and a
                // label's font is 0.42 * 140 = 58.8. The Font and Color of the line are not used
                // for a button.
                ScreenKit::Picture(made, "Icon", w.icon, {0, 0},
                                   {w.size.x * 0.55f, w.size.y * 0.55f});
            }
            if (!w.text.empty()) {
                ScreenKit::Caption(made, "Label", w.text, {0, 4}, {w.size.x - 20, w.size.y - 10},
                                   w.size.y * 0.42f, Engine::Color::White(), true);
            }
        } else if (kind == List) {
            // The viewport takes the drags that start between entries; entries pass theirs on.
            Engine::RectTransform* viewport =
                ScreenKit::Rect(parent, w.name, w.position, w.size, w.anchor);
            made = &viewport->gameObject();
            made->AddComponent<Engine::Image>()->color = Engine::Color::Clear();
            made->AddComponent<Engine::ScrollRect>();
        } else if (kind == Grid) {
            // A grid directly inside a list becomes its scrolled content and ignores its own
            // position, size and anchor; elsewhere it is an ordinary rectangle. The parent is read
            // here, so a grid at the root needs a root that is not null.
            auto* scroll = parent->GetComponent<Engine::ScrollRect>();
            Engine::RectTransform* rect =
                scroll ? ScreenKit::Stretched(parent, w.name)
                       : ScreenKit::Rect(parent, w.name, w.position, w.size, w.anchor);
            if (scroll) {
                // What scrolls: as wide as the list, as tall as its rows, from the top.
                rect->anchorMin = {0, 1};
                rect->anchorMax = {1, 1};
                rect->pivot = {0.5f, 1};
                rect->sizeDelta = {0, 0};
                // A list has one content, so a second grid in it would take the place of the
                // first.
                scroll->content = rect;
            }
            made = &rect->gameObject();
            made->AddComponent<Engine::GridLayoutGroup>();
        } else if (kind == Template) {
            // The declared name serves only as the path to look the object up by; the name,
            // position and size are not passed on to the instance.
            made = Engine::Instantiate(w.prefab, parent);
        } else if (kind == Switch) {
            made = MakeSwitch(parent, w);
        } else if (kind == WorldObject) {
            made = Engine::CreateGameObject(w.name, parent);
            made->transform().SetLocalPosition({w.position.x, w.position.y, 0});
            if (!w.sortingLayer.empty()) {
                auto* group = made->AddComponent<Engine::SortingGroup>();
                group->sortingLayerName = w.sortingLayer;
                group->sortingOrder = w.sortingOrder;
            }
        } else if (kind == WorldSprite) {
            made = &MakeSprite(parent, w)->gameObject();
        } else if (kind == Cover) {
            Engine::SpriteRenderer* renderer = MakeSprite(parent, w);
            made = &renderer->gameObject();
            // No targetCamera is set, so the cover follows the main camera of the moment. Fit
            // replaces the size and the x and y given by MakeSprite.
            auto* fitter = made->AddComponent<ScreenBackground>();
            fitter->spriteRenderer = renderer;
            fitter->pictureAspect = w.size.y > 0 ? w.size.x / w.size.y : 1;
        }
        if (auto* rect = made->GetComponent<Engine::RectTransform>()) {
            if (w.stretch) rect->Stretch();
            // A pivot equal to Center counts as not set, which lets the scrolled grid keep its
            // pivot at the top, {0.5, 1}.
            if (w.pivot.x != ScreenKit::Center.x || w.pivot.y != ScreenKit::Center.y)
                rect->pivot = w.pivot;
            if (w.anchorMax) rect->anchorMax = *w.anchorMax;
        }
        if (kind == Text) made->GetComponent<Engine::Text>()->alignment = w.align;
        built.objects_[PathOf(w)] = made;
        for (const std::string& part : PartsOf(w)) {
            // For 'Row/Toggle/Knob' the name is 'Knob' and the holder is 'Row/Toggle', stored
            // earlier in this loop.
            const std::string name = part.substr(part.rfind('/') + 1);
            Engine::GameObject* in = built.objects_.at(part.substr(0, part.rfind('/')));
            built.objects_[part] = in->FindChild(name);
        }
    }
    return built;
}

}  // namespace Tolvar::UI
