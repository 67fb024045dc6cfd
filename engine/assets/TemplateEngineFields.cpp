// Template fields of the engine's own components: one list per component, read and written alike.
#include "engine/anim/ClipAnimation.h"
#include "engine/anim/SkeletonView.h"
#include "engine/assets/TemplateFields.h"
#include "engine/base/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
using V = TemplateFieldVisitor;
// The position in the list is the stored value: reading "ColorTint" from "None", "ColorTint" gives
// 1. The names therefore have to follow the enumerators' order, and moving one would change what
// existing templates mean.
#define ENUM_NAMES(...)                  \
    std::initializer_list<const char*> { \
        __VA_ARGS__                      \
    }
// Row by row from the top, so "MiddleCenter" is value 4. Text alignment and the layout groups
// share this list.
const auto kAnchors = ENUM_NAMES("UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                                 "LowerLeft", "LowerCenter", "LowerRight");
// Used for both axes of ContentSizeFitter; "PreferredSize" is value 2.
const auto kFitModes = ENUM_NAMES("Unconstrained", "MinSize", "PreferredSize");

// Common part of the Image, RawImage and Text lists. These keys land in the same object as the
// component's own, so a list that calls this must not use either name again.
void GraphicFields(Graphic& g, V& v) {
    v.Field("color", g.color);
    v.Field("raycastTarget", g.raycastTarget);
}
// Common part of Button, Toggle, Slider, InputField and Dropdown. The colour block is flattened:
// colors.normalColor is stored as "normalColor" beside the other keys, not in a nested object.
void SelectableFields(Selectable& s, V& v) {
    v.Field("interactable", s.interactable);
    v.Ref("targetGraphic", s.targetGraphic);
    v.Enum("transition", s.transition, ENUM_NAMES("None", "ColorTint"));
    v.Field("normalColor", s.colors.normalColor);
    v.Field("highlightedColor", s.colors.highlightedColor);
    v.Field("pressedColor", s.colors.pressedColor);
    v.Field("disabledColor", s.colors.disabledColor);
    v.Field("colorMultiplier", s.colors.colorMultiplier);
    v.Field("fadeDuration", s.colors.fadeDuration);
}
// Serves the horizontal and the vertical group. The grid group spells out its own list because it
// has a cell size and a constraint in place of the control and expand flags.
void HorizontalOrVerticalFields(HorizontalOrVerticalLayoutGroup& g, V& v) {
    v.Field("padding", g.padding);
    v.Enum("childAlignment", g.childAlignment, kAnchors);
    v.Field("spacing", g.spacing);
    v.Field("childControlWidth", g.childControlWidth);
    v.Field("childControlHeight", g.childControlHeight);
    v.Field("childForceExpandWidth", g.childForceExpandWidth);
    v.Field("childForceExpandHeight", g.childForceExpandHeight);
}
}  // namespace

// Each list is one function used in both directions: a reading visitor fills the component, a
// writing one stores it. The key strings are the file format, so after renaming one, templates
// with the old key silently lose that setting, since keys that no list asks for are not reported.
// Order within a list matters where a later setter depends on earlier fields. Calling this again
// just replaces the lists with equal ones.
void TemplateFields::RegisterEngineComponents() {
    Register<Canvas>([](Canvas& c, V& v) {
        v.Field("overrideSorting", c.overrideSorting);
        v.Field("sortingOrder", c.sortingOrder);
        v.Field("sortingLayerName", c.sortingLayerName);
    });
    Register<CanvasScaler>([](CanvasScaler& c, V& v) {
        v.Field("referenceResolution", c.referenceResolution);
        v.Field("matchWidthOrHeight", c.matchWidthOrHeight);
        v.Enum("uiScaleMode", c.uiScaleMode, ENUM_NAMES("ConstantPixelSize", "ScaleWithScreenSize"));
    });
    Register<CanvasGroup>([](CanvasGroup& g, V& v) {
        v.Field("alpha", g.alpha);
        v.Field("interactable", g.interactable);
        v.Field("blocksRaycasts", g.blocksRaycasts);
        v.Field("ignoreParentGroups", g.ignoreParentGroups);
    });
    Register<ClipAnimation>([](ClipAnimation& a, V& v) {
        // The clips are a document of their own, read whole.
        Json clips = v.Reading() ? Json() : a.ToJson()["clips"];
        // When reading, clips starts as null and stays null if the key is missing, which leaves
        // the component's clips alone. When saving, it already holds the list taken from ToJson.
        v.JsonField("clips", clips);
        // LoadJson takes the same outer object that ToJson produces, so the bare list is wrapped
        // under "clips" again. A refusal is logged and the remaining fields are still read.
        if (v.Reading() && !clips.is_null() && !a.LoadJson(Json{{"clips", clips}}))
            Log::Error("[Template] " + std::string(a.ClassName()) + ": clips must be a list of clips");
        // Comes after LoadJson, so a default named by the template has the last word.
        v.Field("default", a.defaultClip);
        v.Field("playAutomatically", a.playAutomatically);
    });
    Register<Camera>([](Camera& c, V& v) {
        v.Field("orthographicSize", c.orthographicSize);
        v.Field("backgroundColor", c.backgroundColor);
    });
    // SkeletonView borrows this list through RegisterLike below, so a key added or removed here
    // changes both components.
    Register<Image>([](Image& i, V& v) {
        GraphicFields(i, v);
        v.Field("sprite", i.sprite);
        v.Enum("type", i.type, ENUM_NAMES("Simple", "Sliced", "Tiled", "Filled"));
        v.Enum("fillMethod", i.fillMethod, ENUM_NAMES("Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"));
        v.Field("fillOrigin", i.fillOrigin);
        v.Field("fillClockwise", i.fillClockwise);
        v.Field("fillAmount", i.fillAmount);
        v.Field("fillCenter", i.fillCenter);
        v.Field("preserveAspect", i.preserveAspect);
        v.Field("pixelsPerUnitMultiplier", i.pixelsPerUnitMultiplier);
        v.Field("alphaHitTestMinimumThreshold", i.alphaHitTestMinimumThreshold);
    });
    Register<RawImage>([](RawImage& i, V& v) {
        GraphicFields(i, v);
        // Read by way of a sprite path, keeping that sprite's texture. It is saved when the
        // texture knows its asset path.
        v.Field("texture", i.texture);
        v.Field("uvRect", i.uvRect);
    });
    Register<Text>([](Text& t, V& v) {
        GraphicFields(t, v);
        v.Field("text", t.text);
        v.Field("font", t.font);
        v.Field("fontSize", t.fontSize);
        v.Enum("alignment", t.alignment, kAnchors);
        v.Field("lineSpacing", t.lineSpacing);
        // The two overflow modes differ in their first name, "Wrap" here and "Truncate" below,
        // while "Overflow" is value 1 in both.
        v.Enum("horizontalOverflow", t.horizontalOverflow, ENUM_NAMES("Wrap", "Overflow"));
        v.Enum("verticalOverflow", t.verticalOverflow, ENUM_NAMES("Truncate", "Overflow"));
        v.Field("resizeTextForBestFit", t.resizeTextForBestFit);
        v.Field("resizeTextMinSize", t.resizeTextMinSize);
        v.Field("resizeTextMaxSize", t.resizeTextMaxSize);
        v.Field("supportRichText", t.supportRichText);
    });
    // The four sides are separate keys here, unlike the layout groups' padding, which is a single
    // list of four numbers.
    Register<RectMask2D>([](RectMask2D& m, V& v) {
        v.Field("paddingLeft", m.paddingLeft);
        v.Field("paddingBottom", m.paddingBottom);
        v.Field("paddingRight", m.paddingRight);
        v.Field("paddingTop", m.paddingTop);
    });
    Register<Mask>([](Mask& m, V& v) { v.Field("showMaskGraphic", m.showMaskGraphic); });
    // An empty list still counts as registered, so a fields object on this component does not
    // raise the "has no template fields" error. EventTrigger below relies on the same rule.
    Register<GraphicRaycaster>([](GraphicRaycaster&, V&) {});
    Register<EventSystem>([](EventSystem& e, V& v) { v.Field("pixelDragThreshold", e.pixelDragThreshold); });
    // A button adds no keys of its own to the shared ones.
    Register<Button>([](Button& b, V& v) { SelectableFields(b, v); });
    Register<Toggle>([](Toggle& t, V& v) {
        SelectableFields(t, v);
        v.Ref("graphic", t.graphic);
        // The group and the state wait for every reference, so joining the group sees the right state.
        auto group = std::make_shared<ToggleGroup*>(t.group());
        // The lookup writes to this slot after the list has returned, so the slot lives on the
        // heap and the setter below shares it; a local variable would be gone by then. It starts
        // as the toggle's current group, so a template without the key does not change it.
        v.Ref("group", *group);
        // The setter joins the group before it sets the state, and sets the state without
        // notifying listeners. With no group found SetGroup is not called at all.
        v.Property("isOn", t.isOn(), [&t, group](bool on) {
            if (*group) t.SetGroup(*group);
            t.SetIsOnWithoutNotify(on);
        });
    });
    Register<ToggleGroup>([](ToggleGroup& g, V& v) { v.Field("allowSwitchOff", g.allowSwitchOff); });
    Register<Slider>([](Slider& s, V& v) {
        SelectableFields(s, v);
        v.Ref("fillRect", s.fillRect);
        v.Ref("handleRect", s.handleRect);
        v.Enum("direction", s.direction, ENUM_NAMES("LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"));
        v.Field("minValue", s.minValue);
        v.Field("maxValue", s.maxValue);
        v.Field("wholeNumbers", s.wholeNumbers);
        // Listed after the range and wholeNumbers so that the setter meets the template's limits:
        // for a range of 0 to 10 and a value of 7, both ends are in place when 7 arrives.
        // Listeners are not notified.
        v.Property("value", s.value(), [&s](float value) { s.SetValueWithoutNotify(value); });
    });
    Register<ScrollRect>([](ScrollRect& s, V& v) {
        v.Ref("content", s.content);
        v.Ref("viewport", s.viewport);
        v.Field("horizontal", s.horizontal);
        v.Field("vertical", s.vertical);
        v.Enum("movementType", s.movementType, ENUM_NAMES("Unrestricted", "Elastic", "Clamped"));
        v.Field("elasticity", s.elasticity);
        v.Field("inertia", s.inertia);
        v.Field("decelerationRate", s.decelerationRate);
    });
    Register<InputField>([](InputField& f, V& v) {
        SelectableFields(f, v);
        v.Ref("textComponent", f.textComponent);
        v.Ref("placeholder", f.placeholder);
        v.Field("characterLimit", f.characterLimit);
        // Goes through the setter and comes after characterLimit, so the limit from the template
        // is already in force when the text is set.
        v.Property("text", f.text(), [&f](const std::string& text) { f.SetTextWithoutNotify(text); });
    });
    Register<Dropdown>([](Dropdown& d, V& v) {
        SelectableFields(d, v);
        v.Ref("captionText", d.captionText);
        v.Ref("templateRect", d.templateRect);
        v.Field("itemHeight", d.itemHeight);
        v.Field("fontSize", d.fontSize);
        std::vector<std::string> options;
        // An option is represented by its text alone; nothing else it holds reaches the template.
        for (const auto& o : d.options) options.push_back(o.text);
        // Clearing first makes the template's list replace the options the component had, where
        // AddOptions alone would append to them.
        v.Property("options", options, [&d](const std::vector<std::string>& list) {
            d.ClearOptions();
            d.AddOptions(list);
        });
        // Has to follow the options, because it is an index into them: value 2 makes sense once
        // three options exist.
        v.Property("value", d.value(), [&d](int value) { d.SetValueWithoutNotify(value); });
    });
    Register<EventTrigger>([](EventTrigger&, V&) {});
    Register<LayoutElement>([](LayoutElement& e, V& v) {
        v.Field("ignoreLayout", e.ignoreLayout);
        v.Field("minWidth", e.minWidth);
        v.Field("minHeight", e.minHeight);
        v.Field("preferredWidth", e.preferredWidth);
        v.Field("preferredHeight", e.preferredHeight);
        v.Field("flexibleWidth", e.flexibleWidth);
        v.Field("flexibleHeight", e.flexibleHeight);
    });
    Register<HorizontalLayoutGroup>([](HorizontalLayoutGroup& g, V& v) { HorizontalOrVerticalFields(g, v); });
    Register<VerticalLayoutGroup>([](VerticalLayoutGroup& g, V& v) { HorizontalOrVerticalFields(g, v); });
    Register<GridLayoutGroup>([](GridLayoutGroup& g, V& v) {
        v.Field("padding", g.padding);
        v.Enum("childAlignment", g.childAlignment, kAnchors);
        v.Field("cellSize", g.cellSize);
        v.Field("spacing", g.spacing);
        // These names choose how the group is constrained; the number that goes with the fixed
        // modes is the separate key below.
        v.Enum("constraint", g.constraint, ENUM_NAMES("Flexible", "FixedColumnCount", "FixedRowCount"));
        v.Field("constraintCount", g.constraintCount);
    });
    Register<ContentSizeFitter>([](ContentSizeFitter& f, V& v) {
        v.Enum("horizontalFit", f.horizontalFit, kFitModes);
        v.Enum("verticalFit", f.verticalFit, kFitModes);
    });
    Register<LineRenderer>([](LineRenderer& l, V& v) {
        v.Field("positions", l.positions);
        v.Field("useWorldSpace", l.useWorldSpace);
        v.Field("startWidth", l.startWidth);
        v.Field("endWidth", l.endWidth);
        v.Field("startColor", l.startColor);
        v.Field("endColor", l.endColor);
        v.Field("sortingLayerName", l.sortingLayerName);
        v.Field("sortingOrder", l.sortingOrder);
    });
    Register<ParticleSystem>([](ParticleSystem& p, V& v) {
        // The settings are a document of their own, read whole.
        Json system = v.Reading() ? Json() : p.ToJson();
        // Works like the clips of ClipAnimation, except that the complete ToJson document is the
        // value, so LoadJson gets it back without a wrapper.
        v.JsonField("system", system);
        // A missing key leaves system null and the particle settings untouched. Bad settings are
        // logged and do not stop the template from being built.
        if (v.Reading() && !system.is_null() && !p.LoadJson(system))
            Log::Error("[Template] " + std::string(p.ClassName()) + ": bad particle settings");
    });
    Register<ParticleSystemRenderer>([](ParticleSystemRenderer& r, V& v) {
        v.Field("sprite", r.sprite);
        v.Field("inCanvas", r.inCanvas);
        v.Field("sortingLayerName", r.sortingLayerName);
        v.Field("sortingOrder", r.sortingOrder);
    });
    // A skeletal character is an image: its template sprite shows until an animation gives frames.
    RegisterLike(SkeletonView::kClassName, Image::kClassName);
}

}  // namespace engine
