#pragma once
// Canvases group UI for drawing and hits. The root "Canvas" maps the reference resolution onto the screen
// through the camera; a nested canvas with override sorting draws as its own batch at (sorting layer, order).
// A canvas switched off draws nothing and takes no hits; the scripts under it still tick.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace engine {

class Camera;
class CanvasScaler;
class RectTransform;

// Named sorting layers; a layer's value orders batches before their sorting order does.
class SortingLayer {
public:
    // "Default" is value 0; new names go above the ones registered so far.
    static int Register(const std::string& name);
    static int ValueOf(const std::string& name);  // unknown names read as "Default"
    static bool Exists(const std::string& name);
};

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    Canvas() { AddUiRole(ui_role::Canvas); }
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceCamera;
    Camera* worldCamera = nullptr;  // null: the main camera
    bool overrideSorting = false;
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    float planeDistance = 100;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The nearest enabled canvas above this one, or null.
    Canvas* ParentCanvas() const;
    // The canvas whose batch this one draws in: itself when root or overriding, else its parent's.
    const Canvas* SortingCanvas() const;
    int SortingLayerValue() const { return SortingLayer::ValueOf(sortingLayerName); }
    // Canvas units per reference pixel, set by a scaler on the root canvas.
    float scaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float f) { _scaleFactor = f > 0 ? f : 1; }

    // Root canvases size and place themselves over the camera view; the layout pass calls it.
    void UpdateRootPlacement(int screenWidth, int screenHeight);

    // Every enabled canvas of every player, in the order they were enabled.
    static const std::vector<Canvas*>& AllEnabled();
    void OnEnable() override;
    void OnDisable() override;

private:
    // The node's scaler and rect transform, looked up again only when its components change.
    void RefreshLookups();
    unsigned _lookupVersion = ~0u;
    CanvasScaler* _scaler = nullptr;
    RectTransform* _rect = nullptr;
    float _scaleFactor = 1;
    int _placedW = -1, _placedH = -1;
    float _placedScale = -1;
};

// Scales the root canvas so that the reference resolution fits the screen.
class CanvasScaler : public Component {
    ENGINE_COMPONENT(CanvasScaler)
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;  // 0 matches width, 1 height, between: a log-average
    float scaleFactor = 1;         // ConstantPixelSize

    float ComputeScaleFactor(int screenWidth, int screenHeight) const;
};

// Alpha, interactability and hit blocking over a subtree.
class CanvasGroup : public Component {
    ENGINE_COMPONENT(CanvasGroup)
public:
    CanvasGroup() { AddUiRole(ui_role::CanvasGroup); }
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static const std::vector<CanvasGroup*>& AllEnabled();
    void OnEnable() override;
    void OnDisable() override;
    // True once when the group's settings differ from those the nodes below were last told of (the UI's
    // layout pass asks every frame; a group just switched on counts as changed).
    bool TakeChange();
    // Tells every live component at and below `node` that a group above it changed.
    static void TellBelow(Node* node);

private:
    uint64_t _told = 0;
    bool _toldOnce = false;
};

}  // namespace engine
