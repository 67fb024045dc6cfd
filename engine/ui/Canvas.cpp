/*
 * Keeps shared lists of the enabled canvases and canvas groups, a table of sorting layers, and the
 * code that fits a root canvas to the camera view. A placement first takes its scale from the
 * node's scaler, then sizes the rect in canvas units and scales the node so that the rect covers
 * the screen. Nesting is found by walking up the parents at each call, so switching a canvas on or
 * off needs no bookkeeping in the others. Groups work by polling: one method detects changed
 * settings, another passes the news down the tree.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

#include "engine/loop/Player.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Canvas);
ENGINE_REGISTER_COMPONENT(CanvasScaler);
ENGINE_REGISTER_COMPONENT(CanvasGroup);

namespace {
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
std::vector<CanvasGroup*>& EnabledGroups() {
    static std::vector<CanvasGroup*> groups;
    return groups;
}

std::map<std::string, int, std::less<>>& Layers() {
    static std::map<std::string, int, std::less<>> layers{{"Default", 0}};
    return layers;
}
}  // namespace

int SortingLayer::Register(const std::string& name) {
    auto& layers = Layers();
    auto it = layers.find(name);
    if (it != layers.end()) return it->second;
    // A new name gets one more than the highest value in use: with only "Default" at 0, the first
    // gets 1 and the next 2. A name registered again keeps its first value.
    int top = 0;
    for (auto& [n, v] : layers) top = std::max(top, v);
    layers[name] = top + 1;
    return top + 1;
}
int SortingLayer::ValueOf(const std::string& name) {
    auto& layers = Layers();
    auto it = layers.find(name);
    return it == layers.end() ? 0 : it->second;
}
bool SortingLayer::Exists(const std::string& name) {
    return Layers().count(name) > 0;
}

Canvas* Canvas::ParentCanvas() const {
    for (Node* n = GetNode()->Parent(); n; n = n->Parent())
        if (auto* c = n->GetComponent<Canvas>(); c && c->Enabled()) return c;
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    return ParentCanvas() == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = c->ParentCanvas()) c = p;
    return const_cast<Canvas*>(c);
}

// Climbs until a canvas overrides sorting; a root ends the walk even without the override.
const Canvas* Canvas::SortingCanvas() const {
    const Canvas* c = this;
    while (!c->overrideSorting) {
        Canvas* p = c->ParentCanvas();
        if (!p) break;
        c = p;
    }
    return c;
}

const std::vector<Canvas*>& Canvas::AllEnabled() {
    return EnabledCanvases();
}

void Canvas::OnEnable() {
    EnabledCanvases().push_back(this);
}

void Canvas::OnDisable() {
    auto& v = EnabledCanvases();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

// The cached pointers hold only while the component version stands still. The version is stored
// last because adding a RectTransform may change it, and an older number would force another
// lookup next time.
void Canvas::RefreshLookups() {
    Node* node = GetNode();
    if (node->ComponentsVersion() == _lookupVersion) return;
    _scaler = node->GetComponent<CanvasScaler>();
    _rect = node->GetOrAddComponent<RectTransform>();
    _lookupVersion = node->ComponentsVersion();  // after the add
}

void Canvas::UpdateRootPlacement(int screenWidth, int screenHeight) {
    if (renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
    RefreshLookups();
    // The scale must be set before the size below is derived from it. Without an enabled scaler
    // the factor set earlier stays in force.
    if (_scaler && _scaler->Enabled()) SetScaleFactor(_scaler->ComputeScaleFactor(screenWidth, screenHeight));
    Camera* cam = worldCamera ? worldCamera : Camera::Main();
    ScreenMapping m = ScreenMapping::For(cam, screenWidth, screenHeight);
    RectTransform* rt = _rect;
    // Screen 540 x 960 at factor 0.5 gives a rect of 1080 x 1920 units. At 96 pixels per world
    // unit each canvas unit is 0.5 / 96 world units, so the width comes to 5.625, just what 540
    // pixels span.
    Vec2 size{static_cast<float>(screenWidth) / _scaleFactor, static_cast<float>(screenHeight) / _scaleFactor};
    float worldPerUnit = _scaleFactor / m.pixelsPerUnit;
    Vec2 centre = m.ScreenToWorld({screenWidth / 2.0f, screenHeight / 2.0f});
    // Nothing is written when the placement still holds. The live size and position are compared
    // too, so a change made to them elsewhere is put back at the next call.
    if (_placedW == screenWidth && _placedH == screenHeight && _placedScale == worldPerUnit &&
        rt->sizeDelta() == size && GetNode()->Position().xy() == centre)
        return;
    _placedW = screenWidth;
    _placedH = screenHeight;
    _placedScale = worldPerUnit;
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    GetNode()->SetLocalScale({worldPerUnit, worldPerUnit, worldPerUnit});
    GetNode()->SetPosition({centre.x, centre.y, GetNode()->Position().z});
}

float CanvasScaler::ComputeScaleFactor(int screenWidth, int screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // A zero size would break the division or the logarithm below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
    // Averaging logarithms treats doubling and halving as opposites. For a 1080 x 1920 reference
    // on a 2160 x 960 screen, lw is 1 and lh is -1, so a match of 0.5 gives 2^0 = 1, where a plain
    // average of 2 and 0.5 would give 1.25.
    float lw = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    float lh = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    return std::pow(2.0f, math::Lerp(lw, lh, math::Clamp01(matchWidthOrHeight)));
}

const std::vector<CanvasGroup*>& CanvasGroup::AllEnabled() {
    return EnabledGroups();
}

void CanvasGroup::OnEnable() {
    EnabledGroups().push_back(this);
    _toldOnce = false;
}

void CanvasGroup::OnDisable() {
    auto& v = EnabledGroups();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    // Gone from the walk: what it did to the nodes below ends now.
    TellBelow(GetNode());
}

// Packs the alpha's bit pattern above three flag bits, so one integer comparison covers the four
// settings. Asking also records the answer: a second call without a change in between returns
// false.
bool CanvasGroup::TakeChange() {
    uint32_t a = 0;
    std::memcpy(&a, &alpha, sizeof a);
    const uint64_t now =
        (uint64_t{a} << 3) | (interactable ? 1u : 0u) | (blocksRaycasts ? 2u : 0u) | (ignoreParentGroups ? 4u : 0u);
    if (_toldOnce && now == _told) return false;
    _told = now;
    _toldOnce = true;
    return true;
}

// An inactive node ends the descent, so nothing under it is told.
void CanvasGroup::TellBelow(Node* node) {
    if (!node || !node->ActiveInHierarchy()) return;
    // Index loops: a listener may add a component or a child.
    for (size_t i = 0; i < node->ComponentCount(); ++i)
        if (Component* c = node->ComponentAt(i); c && c->IsActiveAndEnabled()) c->OnCanvasGroupChanged();
    for (size_t i = 0; i < node->ChildCount(); ++i) TellBelow(node->Child(i));
}

}  // namespace engine
