// Template fields of the engine's own components.
#include "engine/assets/TemplateFields.h"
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
#define ENUM_NAMES(...)                  \
    std::initializer_list<const char*> { \
        __VA_ARGS__                      \
    }
const auto kAnchors = ENUM_NAMES("UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                                 "LowerLeft", "LowerCenter", "LowerRight");

void ReadGraphic(Graphic& g, const TemplateReader& r) {
    g.color = r.Col("color", g.color);
    g.raycastTarget = r.Bool("raycastTarget", g.raycastTarget);
}
void WriteGraphic(const Graphic& g, TemplateWriter& w) {
    w.Col("color", g.color);
    w.Bool("raycastTarget", g.raycastTarget);
}
void ReadSelectable(Selectable& s, const TemplateReader& r) {
    s.interactable = r.Bool("interactable", s.interactable);
    r.Ref("targetGraphic", &s.targetGraphic);
}
void WriteSelectable(const Selectable& s, TemplateWriter& w) {
    w.Bool("interactable", s.interactable);
    w.ComponentRef("targetGraphic", s.targetGraphic);
}
void ReadPadding(RectOffset& p, const TemplateReader& r) {
    if (!r.Has("padding")) return;
    const Json& j = r.Raw()["padding"];
    if (!j.is_array() || j.size() != 4) {
        r.Error("padding must be [left, right, top, bottom]");
        return;
    }
    for (const auto& v : j)
        if (!v.is_number()) return r.Error("padding must be numbers");
    p = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}
void WritePadding(const RectOffset& p, TemplateWriter& w) {
    w.Floats("padding", {p.left, p.right, p.top, p.bottom});
}
}  // namespace

void TemplateFields::RegisterEngineComponents() {
    Register<Canvas>(
        [](Canvas& c, const TemplateReader& r) {
            c.overrideSorting = r.Bool("overrideSorting", c.overrideSorting);
            c.sortingOrder = r.Int("sortingOrder", c.sortingOrder);
            c.sortingLayerName = r.String("sortingLayerName", c.sortingLayerName);
        },
        [](const Canvas& c, TemplateWriter& w) {
            w.Bool("overrideSorting", c.overrideSorting);
            w.Int("sortingOrder", c.sortingOrder);
            w.String("sortingLayerName", c.sortingLayerName);
        });
    Register<CanvasScaler>(
        [](CanvasScaler& c, const TemplateReader& r) {
            c.referenceResolution = r.V2("referenceResolution", c.referenceResolution);
            c.matchWidthOrHeight = r.Float("matchWidthOrHeight", c.matchWidthOrHeight);
            c.uiScaleMode = static_cast<CanvasScaler::ScaleMode>(
                r.Enum("uiScaleMode", ENUM_NAMES("ConstantPixelSize", "ScaleWithScreenSize"),
                       static_cast<int>(c.uiScaleMode)));
        },
        [](const CanvasScaler& c, TemplateWriter& w) {
            w.V2("referenceResolution", c.referenceResolution);
            w.Float("matchWidthOrHeight", c.matchWidthOrHeight);
            w.Enum("uiScaleMode", ENUM_NAMES("ConstantPixelSize", "ScaleWithScreenSize"),
                   static_cast<int>(c.uiScaleMode));
        });
    Register<CanvasGroup>(
        [](CanvasGroup& g, const TemplateReader& r) {
            g.alpha = r.Float("alpha", g.alpha);
            g.interactable = r.Bool("interactable", g.interactable);
            g.blocksRaycasts = r.Bool("blocksRaycasts", g.blocksRaycasts);
            g.ignoreParentGroups = r.Bool("ignoreParentGroups", g.ignoreParentGroups);
        },
        [](const CanvasGroup& g, TemplateWriter& w) {
            w.Float("alpha", g.alpha);
            w.Bool("interactable", g.interactable);
            w.Bool("blocksRaycasts", g.blocksRaycasts);
            w.Bool("ignoreParentGroups", g.ignoreParentGroups);
        });
    Register<Camera>(
        [](Camera& c, const TemplateReader& r) {
            c.orthographicSize = r.Float("orthographicSize", c.orthographicSize);
            c.backgroundColor = r.Col("backgroundColor", c.backgroundColor);
        },
        [](const Camera& c, TemplateWriter& w) {
            w.Float("orthographicSize", c.orthographicSize);
            w.Col("backgroundColor", c.backgroundColor);
        });
    Register<Image>(
        [](Image& i, const TemplateReader& r) {
            ReadGraphic(i, r);
            if (r.Has("sprite")) i.sprite = r.SpriteAt("sprite");
            i.type = static_cast<Image::Type>(
                r.Enum("type", ENUM_NAMES("Simple", "Sliced", "Tiled", "Filled"), static_cast<int>(i.type)));
            i.fillMethod = static_cast<Image::FillMethod>(
                r.Enum("fillMethod", ENUM_NAMES("Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"),
                       static_cast<int>(i.fillMethod)));
            i.fillOrigin = r.Int("fillOrigin", i.fillOrigin);
            i.fillClockwise = r.Bool("fillClockwise", i.fillClockwise);
            i.fillAmount = r.Float("fillAmount", i.fillAmount);
            i.fillCenter = r.Bool("fillCenter", i.fillCenter);
            i.preserveAspect = r.Bool("preserveAspect", i.preserveAspect);
            i.pixelsPerUnitMultiplier = r.Float("pixelsPerUnitMultiplier", i.pixelsPerUnitMultiplier);
            i.alphaHitTestMinimumThreshold = r.Float("alphaHitTestMinimumThreshold", i.alphaHitTestMinimumThreshold);
        },
        [](const Image& i, TemplateWriter& w) {
            WriteGraphic(i, w);
            w.SpriteAt("sprite", i.sprite.get());
            w.Enum("type", ENUM_NAMES("Simple", "Sliced", "Tiled", "Filled"), static_cast<int>(i.type));
            w.Enum("fillMethod", ENUM_NAMES("Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"),
                   static_cast<int>(i.fillMethod));
            w.Int("fillOrigin", i.fillOrigin);
            w.Bool("fillClockwise", i.fillClockwise);
            w.Float("fillAmount", i.fillAmount);
            w.Bool("fillCenter", i.fillCenter);
            w.Bool("preserveAspect", i.preserveAspect);
            w.Float("pixelsPerUnitMultiplier", i.pixelsPerUnitMultiplier);
            w.Float("alphaHitTestMinimumThreshold", i.alphaHitTestMinimumThreshold);
        });
    Register<RawImage>(
        [](RawImage& i, const TemplateReader& r) {
            ReadGraphic(i, r);
            if (r.Has("texture")) i.texture = r.TextureAt("texture");
            if (r.Has("uvRect")) {
                const Json& j = r.Raw()["uvRect"];
                if (j.is_array() && j.size() == 4 && j[0].is_number() && j[1].is_number() && j[2].is_number() &&
                    j[3].is_number())
                    i.uvRect = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
            }
        },
        [](const RawImage& i, TemplateWriter& w) { WriteGraphic(i, w); });
    Register<Text>(
        [](Text& t, const TemplateReader& r) {
            ReadGraphic(t, r);
            t.text = r.String("text", t.text);
            if (r.Has("font")) t.font = r.FontAt("font");
            t.fontSize = r.Float("fontSize", t.fontSize);
            t.alignment = static_cast<TextAnchor>(r.Enum("alignment", kAnchors, static_cast<int>(t.alignment)));
            t.lineSpacing = r.Float("lineSpacing", t.lineSpacing);
            t.horizontalOverflow = static_cast<HorizontalWrapMode>(
                r.Enum("horizontalOverflow", ENUM_NAMES("Wrap", "Overflow"), static_cast<int>(t.horizontalOverflow)));
            t.verticalOverflow = static_cast<VerticalWrapMode>(
                r.Enum("verticalOverflow", ENUM_NAMES("Truncate", "Overflow"), static_cast<int>(t.verticalOverflow)));
            t.resizeTextForBestFit = r.Bool("resizeTextForBestFit", t.resizeTextForBestFit);
            t.resizeTextMinSize = r.Float("resizeTextMinSize", t.resizeTextMinSize);
            t.resizeTextMaxSize = r.Float("resizeTextMaxSize", t.resizeTextMaxSize);
            t.supportRichText = r.Bool("supportRichText", t.supportRichText);
        },
        [](const Text& t, TemplateWriter& w) {
            WriteGraphic(t, w);
            w.String("text", t.text);
            if (t.font) w.String("font", t.font->Path());
            w.Float("fontSize", t.fontSize);
            w.Enum("alignment", kAnchors, static_cast<int>(t.alignment));
            w.Float("lineSpacing", t.lineSpacing);
            w.Enum("horizontalOverflow", ENUM_NAMES("Wrap", "Overflow"), static_cast<int>(t.horizontalOverflow));
            w.Enum("verticalOverflow", ENUM_NAMES("Truncate", "Overflow"), static_cast<int>(t.verticalOverflow));
            w.Bool("resizeTextForBestFit", t.resizeTextForBestFit);
            w.Float("resizeTextMinSize", t.resizeTextMinSize);
            w.Float("resizeTextMaxSize", t.resizeTextMaxSize);
            w.Bool("supportRichText", t.supportRichText);
        });
    Register<RectMask2D>(
        [](RectMask2D& m, const TemplateReader& r) {
            m.paddingLeft = r.Float("paddingLeft", m.paddingLeft);
            m.paddingBottom = r.Float("paddingBottom", m.paddingBottom);
            m.paddingRight = r.Float("paddingRight", m.paddingRight);
            m.paddingTop = r.Float("paddingTop", m.paddingTop);
        },
        [](const RectMask2D& m, TemplateWriter& w) {
            w.Float("paddingLeft", m.paddingLeft);
            w.Float("paddingBottom", m.paddingBottom);
            w.Float("paddingRight", m.paddingRight);
            w.Float("paddingTop", m.paddingTop);
        });
    Register<Mask>(
        [](Mask& m, const TemplateReader& r) { m.showMaskGraphic = r.Bool("showMaskGraphic", m.showMaskGraphic); },
        [](const Mask& m, TemplateWriter& w) { w.Bool("showMaskGraphic", m.showMaskGraphic); });
    Register<GraphicRaycaster>([](GraphicRaycaster&, const TemplateReader&) {},
                               [](const GraphicRaycaster&, TemplateWriter&) {});
    Register<EventSystem>(
        [](EventSystem& e, const TemplateReader& r) {
            e.pixelDragThreshold = r.Int("pixelDragThreshold", e.pixelDragThreshold);
        },
        [](const EventSystem& e, TemplateWriter& w) { w.Int("pixelDragThreshold", e.pixelDragThreshold); });
    Register<Button>([](Button& b, const TemplateReader& r) { ReadSelectable(b, r); },
                     [](const Button& b, TemplateWriter& w) { WriteSelectable(b, w); });
    Register<Toggle>(
        [](Toggle& t, const TemplateReader& r) {
            ReadSelectable(t, r);
            r.Ref("graphic", &t.graphic);
            auto group = std::make_shared<ToggleGroup*>(nullptr);  // kept alive by the later step
            r.Ref("group", group.get());
            bool on = r.Bool("isOn", t.isOn());
            Handle<Component> self(&t);
            r.Later([self, group, on] {
                if (auto* tg = dynamic_cast<Toggle*>(self.GetLive())) {
                    if (*group) tg->SetGroup(*group);
                    tg->SetIsOnWithoutNotify(on);
                }
            });
        },
        [](const Toggle& t, TemplateWriter& w) {
            WriteSelectable(t, w);
            w.ComponentRef("graphic", t.graphic);
            w.ComponentRef("group", t.group());
            w.Bool("isOn", t.isOn());
        });
    Register<ToggleGroup>(
        [](ToggleGroup& g, const TemplateReader& r) { g.allowSwitchOff = r.Bool("allowSwitchOff", g.allowSwitchOff); },
        [](const ToggleGroup& g, TemplateWriter& w) { w.Bool("allowSwitchOff", g.allowSwitchOff); });
    Register<Slider>(
        [](Slider& s, const TemplateReader& r) {
            ReadSelectable(s, r);
            r.Ref("fillRect", &s.fillRect);
            r.Ref("handleRect", &s.handleRect);
            s.direction = static_cast<Slider::Direction>(
                r.Enum("direction", ENUM_NAMES("LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"),
                       static_cast<int>(s.direction)));
            s.minValue = r.Float("minValue", s.minValue);
            s.maxValue = r.Float("maxValue", s.maxValue);
            s.wholeNumbers = r.Bool("wholeNumbers", s.wholeNumbers);
            float v = r.Float("value", s.value());
            Handle<Component> self(&s);
            r.Later([self, v] {
                if (auto* sl = dynamic_cast<Slider*>(self.GetLive())) sl->SetValueWithoutNotify(v);
            });
        },
        [](const Slider& s, TemplateWriter& w) {
            WriteSelectable(s, w);
            w.ComponentRef("fillRect", s.fillRect);
            w.ComponentRef("handleRect", s.handleRect);
            w.Enum("direction", ENUM_NAMES("LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"),
                   static_cast<int>(s.direction));
            w.Float("minValue", s.minValue);
            w.Float("maxValue", s.maxValue);
            w.Bool("wholeNumbers", s.wholeNumbers);
            w.Float("value", s.value());
        });
    Register<ScrollRect>(
        [](ScrollRect& s, const TemplateReader& r) {
            r.Ref("content", &s.content);
            r.Ref("viewport", &s.viewport);
            s.horizontal = r.Bool("horizontal", s.horizontal);
            s.vertical = r.Bool("vertical", s.vertical);
            s.movementType = static_cast<ScrollRect::MovementType>(r.Enum(
                "movementType", ENUM_NAMES("Unrestricted", "Elastic", "Clamped"), static_cast<int>(s.movementType)));
            s.elasticity = r.Float("elasticity", s.elasticity);
            s.inertia = r.Bool("inertia", s.inertia);
            s.decelerationRate = r.Float("decelerationRate", s.decelerationRate);
        },
        [](const ScrollRect& s, TemplateWriter& w) {
            w.ComponentRef("content", s.content);
            w.ComponentRef("viewport", s.viewport);
            w.Bool("horizontal", s.horizontal);
            w.Bool("vertical", s.vertical);
            w.Enum("movementType", ENUM_NAMES("Unrestricted", "Elastic", "Clamped"), static_cast<int>(s.movementType));
            w.Float("elasticity", s.elasticity);
            w.Bool("inertia", s.inertia);
            w.Float("decelerationRate", s.decelerationRate);
        });
    Register<InputField>(
        [](InputField& f, const TemplateReader& r) {
            ReadSelectable(f, r);
            r.Ref("textComponent", &f.textComponent);
            r.Ref("placeholder", &f.placeholder);
            f.characterLimit = r.Int("characterLimit", f.characterLimit);
            std::string text = r.String("text");
            Handle<Component> self(&f);
            r.Later([self, text] {
                if (auto* in = dynamic_cast<InputField*>(self.GetLive())) in->SetTextWithoutNotify(text);
            });
        },
        [](const InputField& f, TemplateWriter& w) {
            WriteSelectable(f, w);
            w.ComponentRef("textComponent", f.textComponent);
            w.ComponentRef("placeholder", f.placeholder);
            w.Int("characterLimit", f.characterLimit);
            w.String("text", f.text());
        });
    Register<Dropdown>(
        [](Dropdown& d, const TemplateReader& r) {
            ReadSelectable(d, r);
            r.Ref("captionText", &d.captionText);
            r.Ref("templateRect", &d.templateRect);
            d.itemHeight = r.Float("itemHeight", d.itemHeight);
            d.fontSize = r.Float("fontSize", d.fontSize);
            std::vector<std::string> options = r.Strings("options");
            int value = r.Int("value", 0);
            Handle<Component> self(&d);
            r.Later([self, options, value] {
                if (auto* dd = dynamic_cast<Dropdown*>(self.GetLive())) {
                    dd->ClearOptions();
                    dd->AddOptions(options);
                    dd->SetValueWithoutNotify(value);
                }
            });
        },
        [](const Dropdown& d, TemplateWriter& w) {
            WriteSelectable(d, w);
            w.ComponentRef("captionText", d.captionText);
            w.ComponentRef("templateRect", d.templateRect);
            w.Float("itemHeight", d.itemHeight);
            w.Float("fontSize", d.fontSize);
            std::vector<std::string> options;
            for (const auto& o : d.options) options.push_back(o.text);
            w.Strings("options", options);
            w.Int("value", d.value());
        });
    Register<EventTrigger>([](EventTrigger&, const TemplateReader&) {}, [](const EventTrigger&, TemplateWriter&) {});
    Register<LayoutElement>(
        [](LayoutElement& e, const TemplateReader& r) {
            e.ignoreLayout = r.Bool("ignoreLayout", e.ignoreLayout);
            e.minWidth = r.Float("minWidth", e.minWidth);
            e.minHeight = r.Float("minHeight", e.minHeight);
            e.preferredWidth = r.Float("preferredWidth", e.preferredWidth);
            e.preferredHeight = r.Float("preferredHeight", e.preferredHeight);
            e.flexibleWidth = r.Float("flexibleWidth", e.flexibleWidth);
            e.flexibleHeight = r.Float("flexibleHeight", e.flexibleHeight);
        },
        [](const LayoutElement& e, TemplateWriter& w) {
            w.Bool("ignoreLayout", e.ignoreLayout);
            w.Float("minWidth", e.minWidth);
            w.Float("minHeight", e.minHeight);
            w.Float("preferredWidth", e.preferredWidth);
            w.Float("preferredHeight", e.preferredHeight);
            w.Float("flexibleWidth", e.flexibleWidth);
            w.Float("flexibleHeight", e.flexibleHeight);
        });
    auto readHV = [](HorizontalOrVerticalLayoutGroup& g, const TemplateReader& r) {
        ReadPadding(g.padding, r);
        g.childAlignment =
            static_cast<TextAnchor>(r.Enum("childAlignment", kAnchors, static_cast<int>(g.childAlignment)));
        g.spacing = r.Float("spacing", g.spacing);
        g.childControlWidth = r.Bool("childControlWidth", g.childControlWidth);
        g.childControlHeight = r.Bool("childControlHeight", g.childControlHeight);
        g.childForceExpandWidth = r.Bool("childForceExpandWidth", g.childForceExpandWidth);
        g.childForceExpandHeight = r.Bool("childForceExpandHeight", g.childForceExpandHeight);
    };
    auto writeHV = [](const HorizontalOrVerticalLayoutGroup& g, TemplateWriter& w) {
        WritePadding(g.padding, w);
        w.Enum("childAlignment", kAnchors, static_cast<int>(g.childAlignment));
        w.Float("spacing", g.spacing);
        w.Bool("childControlWidth", g.childControlWidth);
        w.Bool("childControlHeight", g.childControlHeight);
        w.Bool("childForceExpandWidth", g.childForceExpandWidth);
        w.Bool("childForceExpandHeight", g.childForceExpandHeight);
    };
    Register<HorizontalLayoutGroup>([readHV](HorizontalLayoutGroup& g, const TemplateReader& r) { readHV(g, r); },
                                    [writeHV](const HorizontalLayoutGroup& g, TemplateWriter& w) { writeHV(g, w); });
    Register<VerticalLayoutGroup>([readHV](VerticalLayoutGroup& g, const TemplateReader& r) { readHV(g, r); },
                                  [writeHV](const VerticalLayoutGroup& g, TemplateWriter& w) { writeHV(g, w); });
    Register<GridLayoutGroup>(
        [](GridLayoutGroup& g, const TemplateReader& r) {
            ReadPadding(g.padding, r);
            g.childAlignment =
                static_cast<TextAnchor>(r.Enum("childAlignment", kAnchors, static_cast<int>(g.childAlignment)));
            g.cellSize = r.V2("cellSize", g.cellSize);
            g.spacing = r.V2("spacing", g.spacing);
            g.constraint = static_cast<GridLayoutGroup::Constraint>(
                r.Enum("constraint", ENUM_NAMES("Flexible", "FixedColumnCount", "FixedRowCount"),
                       static_cast<int>(g.constraint)));
            g.constraintCount = r.Int("constraintCount", g.constraintCount);
        },
        [](const GridLayoutGroup& g, TemplateWriter& w) {
            WritePadding(g.padding, w);
            w.Enum("childAlignment", kAnchors, static_cast<int>(g.childAlignment));
            w.V2("cellSize", g.cellSize);
            w.V2("spacing", g.spacing);
            w.Enum("constraint", ENUM_NAMES("Flexible", "FixedColumnCount", "FixedRowCount"),
                   static_cast<int>(g.constraint));
            w.Int("constraintCount", g.constraintCount);
        });
    Register<ContentSizeFitter>(
        [](ContentSizeFitter& f, const TemplateReader& r) {
            auto names = ENUM_NAMES("Unconstrained", "MinSize", "PreferredSize");
            f.horizontalFit = static_cast<ContentSizeFitter::FitMode>(
                r.Enum("horizontalFit", names, static_cast<int>(f.horizontalFit)));
            f.verticalFit =
                static_cast<ContentSizeFitter::FitMode>(r.Enum("verticalFit", names, static_cast<int>(f.verticalFit)));
        },
        [](const ContentSizeFitter& f, TemplateWriter& w) {
            auto names = ENUM_NAMES("Unconstrained", "MinSize", "PreferredSize");
            w.Enum("horizontalFit", names, static_cast<int>(f.horizontalFit));
            w.Enum("verticalFit", names, static_cast<int>(f.verticalFit));
        });
    Register<LineRenderer>(
        [](LineRenderer& l, const TemplateReader& r) {
            l.useWorldSpace = r.Bool("useWorldSpace", l.useWorldSpace);
            l.startWidth = r.Float("startWidth", l.startWidth);
            l.endWidth = r.Float("endWidth", l.endWidth);
            l.startColor = r.Col("startColor", l.startColor);
            l.endColor = r.Col("endColor", l.endColor);
            l.sortingLayerName = r.String("sortingLayerName", l.sortingLayerName);
            l.sortingOrder = r.Int("sortingOrder", l.sortingOrder);
            if (r.Has("positions") && r.Raw()["positions"].is_array()) {
                l.positions.clear();
                for (const auto& p : r.Raw()["positions"])
                    if (p.is_array() && p.size() == 3 && p[0].is_number() && p[1].is_number() && p[2].is_number())
                        l.positions.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
            }
        },
        [](const LineRenderer& l, TemplateWriter& w) {
            w.Bool("useWorldSpace", l.useWorldSpace);
            w.Float("startWidth", l.startWidth);
            w.Float("endWidth", l.endWidth);
            w.Col("startColor", l.startColor);
            w.Col("endColor", l.endColor);
            w.String("sortingLayerName", l.sortingLayerName);
            w.Int("sortingOrder", l.sortingOrder);
        });
}

}  // namespace engine
