#pragma once
// The binding generator's table (UIMgr::GenSupports): the component kinds a page binding gives fields to,
// each with the suffix its field takes after the node's name. Free of the game's headers, so the
// generator in tools/ reads the same rows the game keeps.
namespace game {

struct UIGenSupport {
    const char* Kind;    // component class name ("GameObject": the node itself)
    const char* Suffix;  // field name = node name + suffix
};

inline constexpr UIGenSupport kUIGenSupports[] = {
    {"RectTransform", "Trans"},
    {"GameObject", "Go"},
    {"Image", "Img"},
    {"RawImage", "RawImg"},
    {"Button", "Btn"},
    {"Text", "Text"},
    {"UIToggle", "Toggle"},
    {"ToggleGroup", "ToggleGroup"},
    {"Canvas", "Canvas"},
    {"ScrollRect", "Scroll"},
    {"LineRenderer", "LineRender"},
    {"VerticalLoopView", "VerLoop"},
    {"GridLayoutGroup", "GridGroup"},
    {"RichText", "Text"},
    {"GraphicRaycaster", "GraphicRaycaster"},
    {"CanvasGroup", "CanvasGroup"},
    {"Toggle", "Toggle"},
    {"ClipAnimation", "Anim"},
    {"Animator", "Anim"},
    {"InputField", "InputField"},
    {"EventTrigger", "EventTrigger"},
    {"Dropdown", "Dropdown"},
    {"UIButton", "UIButton"},
    {"Slider", "Slider"},
    {"UIParticles", "UIParticles"},
    {"SkeletonView", "SkeletonAnim"},
};

}  // namespace game
