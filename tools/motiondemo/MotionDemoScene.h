/*
 * Builds the whole scene in one call and leaves it running. BuildMotionDemo makes the camera and
 * the canvas, then hangs each moving object under the canvas through the small helpers and starts
 * its motion. There is no per-frame code here: the tweens, the clip and the components carry on by
 * themselves once built. The nodes come back as the return value and also through an optional
 * pointer, which the card's callback keeps writing to long after the build has returned.
 */
#pragma once
// The motion demo scene: a pulsing badge (OutBack scale, yoyo), a card sliding along a sequence with
// callbacks, a clip fading and turning a star, a skeletal character walking through four frames, and a
// particle fountain with a burst every loop, all under the root canvas.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/UIParticle.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/anim/SkeletonView.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/loop/Player.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace motiondemo {

// Plain pointers into the scene, which owns the nodes; they are good only while those nodes exist.
// cardStops goes up only in the struct passed in as `out`, so the returned copy stays at 0.
struct DemoNodes {
    engine::Node* badge = nullptr;
    engine::Node* card = nullptr;
    engine::Node* star = nullptr;
    engine::SkeletonView* walker = nullptr;
    engine::ParticleSystem* fountain = nullptr;
    int cardStops = 0;  // callbacks the card's sequence has run
};

// Paints a square texture in one colour, or a disc on a clear ground when `round` is set, so the
// demo needs no image files.
inline std::shared_ptr<engine::Sprite> SolidSprite(engine::Color c, int size = 16, bool round = false) {
    auto tex = std::make_shared<engine::Texture>(size, size);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from the middle of the pixel, hence the 0.5. At size 16 the radius is 8:
            // pixel (0, 0) lies at (-7.5, -7.5), and 112.5 is more than 64, so it is clear; pixel
            // (0, 7) gives 56.5 and is painted.
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            const bool inside = !round || dx * dx + dy * dy <= r * r;
            tex->SetPixel(x, y, inside ? c : engine::Color::Clear());
        }
    tex->MarkChanged();
    return engine::Sprite::Create(tex);
}

// Returns the rect rather than the node; callers reach the node through GetNode to add further
// components.
inline engine::RectTransform* MakeRect(engine::Node* parent, const std::string& name, engine::Vec2 pos,
                                       engine::Vec2 size) {
    engine::Node* n = parent->CreateChild(name);
    auto* rt = n->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

inline engine::Image* MakeImage(engine::Node* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size,
                                engine::Color color) {
    auto* img = MakeRect(parent, name, pos, size)->GetNode()->AddComponent<engine::Image>();
    img->color = color;
    return img;
}

// `out` may be null. When given, it must live as long as the card's sequence can run.
inline DemoNodes BuildMotionDemo(engine::Player& player, DemoNodes* out = nullptr) {
    using namespace engine;
    DemoNodes d;
    Scene& scene = player.GetScene();
    scene.CreateNode("Main Camera")->AddComponent<Camera>()->backgroundColor = Color{0.12f, 0.13f, 0.18f, 1};
    Node* canvasNode = scene.CreateNode("Canvas");
    canvasNode->AddComponent<RectTransform>();
    canvasNode->AddComponent<Canvas>();
    canvasNode->AddComponent<CanvasScaler>();

    // Tweens: a badge that pulses with an overshoot and turns the shortest way.
    Image* badge = MakeImage(canvasNode, "Badge", {-270, 600}, {220, 220}, Color{1, 0.75f, 0.2f, 1});
    d.badge = badge->GetNode();
    d.badge->SetLocalScale({0.6f, 0.6f, 1});
    // The scale of 0.6 set just above is the low end of the pulse: yoyo runs from there to 1 and
    // back, so it must be set before the tween starts.
    Tweens::Scale(d.badge, Vec3{1, 1, 1}, 0.6f)->SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
    // Each loop adds 45 degrees to where the last one ended, so a full turn takes eight loops, or
    // 9.6 s.
    Tweens::LocalRotateZ(d.badge, 45, 1.2f, RotateMode::LocalAxisAdd)->SetLoops(-1, LoopType::Incremental);

    // A sequence: the card slides right, turns green, slides back, turns blue, forever.
    Image* card = MakeImage(canvasNode, "Card", {-300, 250}, {200, 120}, Color{0.3f, 0.5f, 1, 1});
    d.card = card->GetNode();
    auto seq = Tweens::MakeSequence();
    // Join runs its tween beside the one appended just before it. A loop lasts 0.8 + 0.2 + 0.8 =
    // 1.8 s and ends at the starting place and colour, so the restart shows no jump.
    seq->Append(UiTweens::AnchorPosX(card->rectTransform(), 300, 0.8f));
    seq->Join(UiTweens::ColorTo(card, Color{0.3f, 0.9f, 0.4f, 1}, 0.8f));
    // Captures the caller's pointer by value. The local `d` would be gone by the time this runs.
    seq->AppendCallback([out] {
        if (out) ++out->cardStops;
    });
    seq->AppendInterval(0.2f);
    seq->Append(UiTweens::AnchorPosX(card->rectTransform(), -300, 0.8f));
    seq->Join(UiTweens::ColorTo(card, Color{0.3f, 0.5f, 1, 1}, 0.8f));
    seq->SetLoops(-1);
    seq->SetTarget(d.card);

    // A clip: the star fades in and out and turns.
    Image* star = MakeImage(canvasNode, "Star", {270, 600}, {180, 180}, Color{1, 1, 1, 1});
    star->sprite = SolidSprite(Color{0.95f, 0.4f, 0.6f, 1}, 32, true);
    d.star = star->GetNode();
    d.star->AddComponent<CanvasGroup>();
    auto* clip = d.star->AddComponent<ClipAnimation>();
    // Both tracks join up at the loop: alpha starts and ends at 0.3, and the turn goes from 0 to
    // 360. The 240 beside the turn's keys equals 360 degrees over 1.5 s, a steady speed.
    clip->LoadJson(nlohmann::json::parse(R"({"default": "Twinkle", "playAutomatically": true, "clips": [
        {"name": "Twinkle", "loop": true, "length": 1.5, "tracks": [
            {"property": "alpha", "keys": [[0, 0.3], [0.75, 1], [1.5, 0.3]]},
            {"property": "localRotation.z", "keys": [[0, 0, 240, 240], [1.5, 360, 240, 240]]}]}]})"));
    clip->Play();

    // The skeletal stand-in: four frames of a walk, looping.
    auto* walkerNode = MakeRect(canvasNode, "Walker", {0, -150}, {260, 260})->GetNode();
    d.walker = walkerNode->AddComponent<SkeletonView>();
    const Color frames[] = {{0.9f, 0.3f, 0.3f, 1}, {0.9f, 0.6f, 0.2f, 1}, {0.5f, 0.8f, 0.3f, 1}, {0.3f, 0.6f, 0.9f, 1}};
    // These names must match the frame list in the JSON below. Odd frames are discs and even ones
    // squares, so a change of frame shows in shape as well as colour.
    for (int i = 0; i < 4; ++i)
        d.walker->frameSprites["walk_" + std::to_string(i)] = SolidSprite(frames[i], 16, i % 2 == 1);
    d.walker->startingAnimation = "walk";
    d.walker->SetSkeletonData(SkeletonData::FromJson(nlohmann::json::parse(R"({"name": "Walker", "animations": [
        {"name": "walk", "duration": 0.8, "frames": ["walk_0", "walk_1", "walk_2", "walk_3"],
         "events": [{"time": 0.4, "name": "Step"}]}]})")));

    // Particles drawn inside the UI, with a burst each loop.
    Node* fx = MakeRect(canvasNode, "Fountain", {0, -650}, {100, 100})->GetNode();
    d.fountain = fx->AddComponent<ParticleSystem>();
    // One loop gives about 40 * 1.5 = 60 particles from the rate and 25 from the burst.
    d.fountain->LoadJson(nlohmann::json::parse(R"({"duration": 1.5, "looping": true, "rateOverTime": 40,
        "startLifetime": [0.8, 1.4], "startSpeed": [350, 600], "startSize": [18, 34], "shapeAngle": 30,
        "gravity": 500, "randomSeed": 11, "bursts": [{"time": 0, "count": 25}],
        "startColor": [1, 0.9, 0.5, 1], "colorOverLifetime": [[0, [1, 1, 1, 1]], [1, [1, 0.3, 0.2, 0]]],
        "sizeOverLifetime": [[0, 1], [1, 0.4]], "rotationOverLifetime": [-180, 180]})"));
    auto* psr = fx->AddComponent<ParticleSystemRenderer>();
    psr->sprite = SolidSprite(Color::White(), 16, true);
    auto* ui = fx->AddComponent<game::UIParticle>();
    ui->_particleSystem = d.fountain;
    ui->_particleSystemRenderer = psr;
    ui->raycastTarget = false;
    // Switched off and on again after the two fields are set, so that the component is enabled
    // with both in place.
    ui->SetEnabled(false);
    ui->SetEnabled(true);
    ui->StartParticle();
    // Copied field by field on purpose: assigning the whole struct would also put cardStops back
    // to 0.
    if (out) {
        out->badge = d.badge;
        out->card = d.card;
        out->star = d.star;
        out->walker = d.walker;
        out->fountain = d.fountain;
    }
    return d;
}

}  // namespace motiondemo
