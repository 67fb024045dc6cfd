// The effect tour: the game's effect manager on a plain stage with a coin counter, loading its templates
// from the shipped bundles, shows each effect type in turn and (headless) writes <out>/<Type>.png at the
// moment the effect is most visible, and <out>/<Type>_strip.png: six moments of its motion side by side.
//   pfxtour --headless --frames 2400 --out /tmp/pfx
// With --preview it is the effect preview instead, a view for trying templates: a few effect templates are
// placed under a preview node (each on its own settings, markers for where the moving ones start and end)
// and play together whenever its Show button is pressed; headless, it presses the button once and writes
// <out>/Preview.png while they play and <out>/PreviewEnd.png once they have hidden again.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/D.h"
#include "core/GameMgr.h"
#include "core/GameSettings.h"
#include "core/Messager.h"
#include "core/bundles/AssetBundleMgr.h"
#include "core/bundles/BundleManager.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/host/Host.h"
#include "engine/loop/Routine.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "play/model/CollectItemType.h"
#include "tools/CommandLine.h"
#include "ui/effects/PfxDefine.h"
#include "ui/effects/PfxMgr.h"
#include "ui/effects/PfxPos.h"
#include "ui/effects/PfxPreview.h"
#include "ui/shell/UIMgr.h"

namespace {

using engine::Vec3;
using game::PfxType;

// One stop of the tour, run by Run. Keep shotAt no larger than length: the moments are capped at
// length, so a later shotAt would not be reached and <name>.png would not be written. With a
// length under twice shotAt the last moments bunch up: shotAt 0.5 and length 0.6 would give 0.17,
// 0.33, 0.5, 0.6, 0.6, 0.6.
struct Step {
    // Becomes part of the picture file names, so it must be unique in the table and fit for a file
    // name. It does not choose the effect; show does that.
    const char* name;
    float shotAt;  // seconds after the effect starts
    float length;  // seconds until the next one
    std::function<void(game::PfxMgr&)> show;
};

// Runs one of two scripts as a routine on the player: Run for the tour, RunPreview for the
// preview. The component is created without arguments, so Boot fills in the settings and the
// canvas afterwards; from and coinLabel stay null until BuildStage has run.
class Tour : public engine::Component {
public:
    std::string out;
    bool preview = false;
    // Read by RunPreview alone; Run asks the player to quit at its end whatever this says.
    bool stayOpen = false;
    engine::Node* canvas = nullptr;
    engine::Node* from = nullptr;
    engine::Text* coinLabel = nullptr;
    // Must start at the number BuildStage writes into the label, since OnAddCoin rewrites the
    // whole text from this count.
    int coins = 120;

    // Call it after the fields are set: preview is read here, once, to choose the routine.
    void Begin() { StartRoutine(preview ? RunPreview() : Run()); }

private:
    // Turns a point in the canvas's own space into the world position that the effects and placed
    // nodes are given.
    Vec3 At(float x, float y) const { return canvas->TransformPoint({x, y}); }

    // Builds the table that Run walks. Call it after BuildStage, because from is copied into the
    // CoinCollect step here and would still be null before. The lambdas reach the canvas through
    // this, so the component has to outlive them. The lengths add up to about 21.2 seconds, which
    // a headless run's frame count has to cover on top of the wait for the bundles.
    std::vector<Step> Steps() {
        // Captured by value in the steps below, because this local is gone once the table is
        // returned. The canvas point is converted when a step is shown, not while the table is
        // built.
        auto at = [this](float x, float y) { return At(x, y); };
        engine::Node* button = from;
        return {
            {"Toast", 0.5f, 1.8f, [](game::PfxMgr& m) { m.ShowToast("Well done! A new word for your book."); }},
            {"CoinCollect", 0.45f, 1.5f, [button](game::PfxMgr& m) { m.DoAddStackOfCoins(50, true, button, [] {}); }},
            {"CoinCollect2", 0.55f, 1.6f,
             [at](game::PfxMgr& m) {
                 // The empty callback is made a std::function first, so that PfxArg is built from
                 // that type and not from the lambda's own unnamed one.
                 m.Show(PfxType::CoinCollect2, at(0, -200), game::PfxArg(std::function<void()>([] {})), 30, 0, 0, 0, 0,
                        game::PfxMgr::LayerNode(game::UILayer::Effect), nullptr);
             }},
            {"HintFly", 0.45f, 1.6f,
             [at](game::PfxMgr& m) {
                 m.Show(PfxType::HintFly, at(0, -200), at(-380, 820), Vec3{0.6f, 0.6f, 1}, Vec3{0.8f, 0.8f, 1}, {}, 3,
                        0, 0, 0, 0);
             }},
            {"CommonReward", 0.75f, 1.6f,
             [at](game::PfxMgr& m) {
                 // The sprite is loaded when the step is shown, which is after Run has waited for
                 // the bundle manager.
                 m.Show(PfxType::CommonReward, at(0, 0),
                        game::PfxArg(engine::Sprite::Load("Local/Sprite/Common/icon_coin_pile.png")), 20, 0, 0, 0, 0);
             }},
            {"PropFly", 0.8f, 1.6f,
             [at](game::PfxMgr& m) {
                 m.Show(PfxType::PropFly, at(0, 0), at(0, 500),
                        game::PfxArg(engine::Sprite::Load("Local/Sprite/CommonIcon/icon_bulb.png")), 3, 1.2f, 0.3f, 0,
                        0, nullptr, game::PfxMgr::LayerNode(game::UILayer::DialogHigh));
             }},
            {"SelectAnswerFly", 0.25f, 1.0f,
             [at](game::PfxMgr& m) {
                 m.Show(PfxType::SelectAnswerFly, at(-300, -400), at(200, 300), Vec3{1.2f, 1.2f, 1},
                        Vec3{0.6f, 0.6f, 1}, std::string("G"), 0, 0.53333336f);
             }},
            {"CrumbsFade", 0.5f, 1.0f,
             [at](game::PfxMgr& m) { m.Show(PfxType::CrumbsFade, at(0, 0), game::PfxArg(std::string("L")), 0, 0.6f); }},
            {"CrumbsFlyDown", 0.3f, 1.0f,
             [at](game::PfxMgr& m) {
                 m.Show(PfxType::CrumbsFlyDown, at(-200, 300), at(200, -300), std::string("O"), 0, 0.6f);
             }},
            {"CrumbsFlyUp", 0.3f, 1.0f,
             [at](game::PfxMgr& m) {
                 m.Show(PfxType::CrumbsFlyUp, at(200, -300), at(-200, 300), std::string("V"), 0, 0.6f);
             }},
            {"AnswerArriveLong", 0.3f, 0.8f,
             [at](game::PfxMgr& m) { m.Show(PfxType::AnswerArriveLong, at(0, 200), game::PfxArg{}, 0, 0); }},
            {"AnswerArriveShort", 0.25f, 0.8f,
             [at](game::PfxMgr& m) { m.Show(PfxType::AnswerArriveShort, at(0, 200), game::PfxArg{}, 0, 0); }},
            {"FireworkArrive", 0.3f, 0.8f,
             [at](game::PfxMgr& m) { m.Show(PfxType::FireworkArrive, at(0, 0), game::PfxArg{}, 0, 0); }},
            {"FireworkExplosion", 0.35f, 0.9f,
             [at](game::PfxMgr& m) { m.Show(PfxType::FireworkExplosion, at(0, 300), game::PfxArg{}, 0, 0); }},
            {"Firework", 0.35f, 0.9f,
             [at](game::PfxMgr& m) {
                 m.Show(PfxType::Firework, at(-300, -600), at(0, 300), m.LayerNode(game::UILayer::PlayEffect), nullptr);
             }},
            {"HintEffect", 0.35f, 0.9f,
             [at](game::PfxMgr& m) { m.Show(PfxType::HintEffect, at(0, 0), game::PfxArg{}, 0, 0); }},
            {"BoxItemCollect", 0.3f, 1.2f,
             [at](game::PfxMgr&) {
                 // A static call, so the manager passed to the step is not needed and its
                 // parameter has no name.
                 game::PfxMgr::PlayBoxItemCollectPfx(game::CollectItemType::Bonus, at(-200, -300), Vec3{1, 1, 1});
             }},
            {"TokenCollect", 0.5f, 1.2f,
             [at](game::PfxMgr& m) { m.Show(PfxType::TokenCollect, at(0, -300), at(300, 700), nullptr, nullptr); }},
        };
    }

    // Used by both scripts, after the bundle manager is ready. It needs UIMgr::Inst, which Boot
    // creates before the Tour component, and it sets from and coinLabel for the later steps.
    void BuildStage() {
        // A coin counter at the top right, where the coin flights land, and a button they start from.
        engine::Node* counter = canvas->CreateChild("CoinCounter");
        auto* rt = counter->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta({300, 100});
        rt->SetAnchoredPosition({330, 860});
        auto* bar = counter->AddComponent<engine::Image>();
        bar->sprite = engine::Sprite::Load("Local/Sprite/Common/panel_top_bar.png");
        bar->type = engine::Image::Type::Sliced;
        engine::Node* icon = counter->CreateChild("Icon");
        auto* irt = icon->AddComponent<engine::RectTransform>();
        irt->SetSizeDelta({64, 64});
        // Measured from the counter, the icon's parent, not from the canvas; moving the counter
        // takes the icon and the label along.
        irt->SetAnchoredPosition({-100, 0});
        icon->AddComponent<engine::Image>()->sprite = engine::Sprite::Load("Local/Sprite/Common/icon_coin.png");
        engine::Node* label = counter->CreateChild("Count");
        auto* lrt = label->AddComponent<engine::RectTransform>();
        lrt->SetSizeDelta({180, 90});
        lrt->SetAnchoredPosition({40, 0});
        auto* text = label->AddComponent<engine::Text>();
        text->text = "120";
        text->fontSize = 52;
        text->color = {0.35f, 0.24f, 0.12f, 1};
        text->alignment = engine::TextAnchor::MiddleCenter;
        // Registers the icon, not the whole counter, under the key for coin flights, so the coins
        // have the small coin picture as their landing place.
        game::UIMgr::Inst->AddTransform(game::PfxMgr::CoinFlyTransform, icon);

        // It has an Image but no Button component, so it does not react to clicks; it is there as
        // the node that the CoinCollect step hands over as its start.
        engine::Node* button = canvas->CreateChild("ClaimButton");
        auto* brt = button->AddComponent<engine::RectTransform>();
        brt->SetSizeDelta({420, 140});
        brt->SetAnchoredPosition({0, -600});
        auto* face = button->AddComponent<engine::Image>();
        face->sprite = engine::Sprite::Load("Local/Sprite/Common/btn_green.png");
        face->type = engine::Image::Type::Sliced;
        from = button;
        coinLabel = text;
    }

    // A marker node at a canvas point.
    engine::Node* Mark(const char* name, float x, float y) {
        // Markers hang directly under the canvas, so their coordinates are read in the same space
        // as the table in BuildPreview and they stay outside the preview node.
        engine::Node* n = canvas->CreateChild(name);
        n->AddComponent<engine::RectTransform>()->SetAnchoredPosition({x, y});
        return n;
    }

    // The preview scene: templates under one preview node, placed at canvas points, the moving ones with
    // their start and end markers, and the button that plays them all.
    game::PfxPreview* BuildPreview() {
        engine::Node* holder = canvas->CreateChild("PfxPreview");
        holder->AddComponent<engine::RectTransform>()->Stretch();
        // toX and toY are read only when moves is true; the zeros in the other rows mean nothing.
        // The two moving rows use the same start and end points as the Firework and TokenCollect
        // steps of the tour.
        struct Placed {
            PfxType type;
            float x, y;
            bool moves;
            float toX, toY;
        } placed[] = {{PfxType::HintEffect, 0, 0, false, 0, 0},
                      {PfxType::AnswerArriveLong, -300, 250, false, 0, 0},
                      {PfxType::FireworkArrive, 300, 250, false, 0, 0},
                      {PfxType::Firework, -300, -600, true, 0, 300},
                      {PfxType::TokenCollect, 0, -300, true, 300, 700}};
        for (const Placed& p : placed) {
            const std::string& path = game::PfxDefine::PathOf(p.type);
            auto tmpl = game::AssetBundleMgr::LoadBundle<engine::Template>(path);
            engine::Node* node = tmpl ? tmpl->Instantiate(holder) : nullptr;
            // A template that cannot be loaded or instantiated is logged and left out, and the
            // others are still placed. The count logged by RunPreview helps to notice it.
            if (!node) {
                engine::Log::Error("[PfxTour] cannot place " + path);
                continue;
            }
            node->SetPosition(At(p.x, p.y));
            if (p.moves) {
                // The markers repeat the row's canvas points: Firework gets From at (-300, -600)
                // and To at (0, 300). From matches the place where the node itself was just put.
                auto* marks = node->AddComponent<game::PfxPos>();
                marks->OriginPos = Mark("From", p.x, p.y);
                marks->TargetPos = Mark("To", p.toX, p.toY);
            }
        }
        // Added after the loop, when the templates already hang under the holder, so that they are
        // there to be found when it looks for them.
        auto* preview = holder->AddComponent<game::PfxPreview>();
        engine::Node* button = canvas->CreateChild("ShowBtn");
        auto* brt = button->AddComponent<engine::RectTransform>();
        brt->SetSizeDelta({360, 130});
        brt->SetAnchoredPosition({0, -820});
        auto* face = button->AddComponent<engine::Image>();
        face->sprite = engine::Sprite::Load("Local/Sprite/Common/btn_green.png");
        face->type = engine::Image::Type::Sliced;
        // The listener holds a plain pointer to the preview component, so the holder must live as
        // long as this button. Both are children of the canvas, and nothing here removes either.
        button->AddComponent<engine::Button>()->onClick.AddListener([preview] { preview->OnClickShowBtn(); });
        engine::Node* label = button->CreateChild("Label");
        label->AddComponent<engine::RectTransform>()->Stretch();
        auto* text = label->AddComponent<engine::Text>();
        text->text = "Show";
        text->fontSize = 56;
        text->color = {1, 1, 1, 1};
        text->alignment = engine::TextAnchor::MiddleCenter;
        return preview;
    }

    void Shot(const std::string& name) {
        const std::string file = out + "/" + name + ".png";
        // The host may offer no screenshot function, so it is tested before the call. A picture
        // that was not taken does not stop the script; its line is simply absent from the log.
        auto& shot = engine::GetHostServices().screenshot;
        if (shot && shot(file)) engine::Log::Info("[PfxTour] " + file);
    }

    engine::Routine RunPreview() {
        engine::WaitUntil ready(
            [] { return game::BundleManager::Instance && game::BundleManager::Instance->HasInit(); });
        co_await ready;
        BuildStage();
        from->SetActive(false);  // the coin flights' start button has no part here
        game::PfxPreview* preview = BuildPreview();
        // Makes missing parent folders too and accepts a folder that is already there. This form
        // throws when the folder cannot be made.
        std::filesystem::create_directories(out);
        engine::WaitSeconds settle(0.2f);  // the preview hides what it found on its first frame
        co_await settle;
        engine::Log::Info("[PfxTour] preview of " + std::to_string(preview->Behaviours().size()) + " effects");
        // Pressed in code through the same method as the button. The times below count from here:
        // the first picture comes at 0.35 seconds, the second at 0.35 + 2.5 = 2.85 seconds.
        preview->OnClickShowBtn();
        engine::WaitSeconds playing(0.35f);
        co_await playing;
        Shot("Preview");
        engine::WaitSeconds over(2.5f);
        co_await over;
        Shot("PreviewEnd");
        // In a window the button plays them again until the window closes.
        if (!stayOpen) GetPlayer()->RequestQuit();
    }

    // Handler of the AddCoin message while Run is subscribed. Run subscribes before BuildStage has
    // made the label, hence the null check; coins that came so early would still be counted.
    void OnAddCoin(int n) {
        coins += n;
        if (coinLabel) coinLabel->SetText(std::to_string(coins));
    }

    engine::Routine Run() {
        game::Messager::Add(game::MessageCmd::AddCoin, this, &Tour::OnAddCoin);
        // Boot only starts the bundle manager's Init as a routine, so it finishes some frames
        // later. The stage and the effects load assets, and so they wait for it.
        engine::WaitUntil ready(
            [] { return game::BundleManager::Instance && game::BundleManager::Instance->HasInit(); });
        co_await ready;
        BuildStage();
        std::filesystem::create_directories(out);
        std::filesystem::create_directories(out + "/frames");
        auto& shot = engine::GetHostServices().screenshot;
        // The table is a temporary bound to the loop, so it and each step's lambda live on across
        // the waits inside the body.
        for (const Step& step : Steps()) {
            step.show(*game::GameMgr::Inst->PfxMgr);
            // Six moments from just after the start to past the most visible one; the picture of its own at
            // that moment.
            constexpr int kMoments = 6;
            // Holds only the pictures that were really written; the strip is made from them after
            // the last moment.
            std::vector<std::string> frames;
            float at = 0;
            bool main = false;
            for (int k = 1; k <= kMoments; ++k) {
                // Moment k lies at shotAt * k / 3, capped at length. Toast, with shotAt 0.5, gets
                // 0.17, 0.33, 0.5, 0.67, 0.83 and 1.0 seconds, so its most visible moment falls on
                // the third.
                const float t = std::min(step.length, step.shotAt * 2 * static_cast<float>(k) / kMoments);
                // The first moment at or past shotAt takes the main picture before its own frame,
                // and the flag keeps later moments from taking it again. Here at moves up to
                // shotAt, so the wait after this block covers only what is left, possibly nothing.
                if (!main && t >= step.shotAt) {
                    engine::WaitSeconds visible(step.shotAt - at);
                    co_await visible;
                    at = step.shotAt;
                    const std::string file = out + "/" + step.name + ".png";
                    if (shot && shot(file)) engine::Log::Info("[PfxTour] " + file);
                    main = true;
                }
                engine::WaitSeconds next(t - at);
                co_await next;
                // The sum of the waits asked for since the effect started, not a clock reading.
                // Each wait is worked out from it, so it must be updated after every one.
                at = t;
                const std::string frame = out + "/frames/" + step.name + "_" + std::to_string(k) + ".png";
                if (shot && shot(frame)) frames.push_back(frame);
            }
            const std::string strip = out + "/" + step.name + "_strip.png";
            // No strip is made unless all six frames were saved, so a strip does not appear with
            // moments missing.
            if (frames.size() == kMoments && engine::SdlRenderer::SavePngStrip(frames, strip, 0.4f))
                engine::Log::Info("[PfxTour] " + strip);
            // Fills the step up to its length before the next effect starts: Toast ends its
            // moments at 1.0 and rests 0.8 of its 1.8 seconds. PropFly's last moment falls on its
            // full 1.6, which leaves no rest; max keeps rounding from making it negative.
            engine::WaitSeconds rest(std::max(0.0f, step.length - at));
            co_await rest;
        }
        // Takes the same message, object and method as the Add at the top, so that the handler is
        // off the list before the player is asked to quit.
        game::Messager::Remove(game::MessageCmd::AddCoin, this, &Tour::OnAddCoin);
        engine::Log::Info("[PfxTour] done");
        GetPlayer()->RequestQuit();
    }
};

// Connects the tour to the host: Boot sets up the managers that the effects need, and Shutdown
// takes them down again.
class TourApp : public engine::HostApp {
public:
    TourApp(std::string out, bool preview, bool headless)
        : _out(std::move(out)), _preview(preview), _headless(headless) {}

    void Boot(engine::Player& player) override {
        game::D::IsDebug = true;
        engine::Node* canvas = engine::UISystem::Of(player).CreateStandardScene();
        game::GameMgr* gm = game::GameMgr::Create();
        gm->BundleMgr = game::BundleManager::Create(gm->GetNode());
        // Starts the loading without waiting for it; the scripts check HasInit themselves before
        // they touch any asset.
        gm->StartRoutine(gm->BundleMgr->Init(game::EBundleRuntimeEnv::Release));
        gm->UIMgr = game::UIMgr::Create(gm->GetNode());
        gm->PfxMgr = game::PfxMgr::Create(gm->GetNode());

        auto* tour = player.GetScene().CreateNode("Tour")->AddComponent<Tour>();
        tour->out = _out;
        tour->preview = _preview;
        // Headless there is nobody to press the button or close the window, so the preview then
        // ends by itself.
        tour->stayOpen = _preview && !_headless;
        tour->canvas = canvas;
        // Last, because the routine it starts depends on the fields above and on the managers
        // already hanging on GameMgr.
        tour->Begin();
    }

    void Shutdown(engine::Player&) override {
        // Releases in the reverse order of Boot: effects, then UI, then bundles. Each pointer is
        // cleared right after its manager is gone, and Inst last, once gm is no longer needed.
        // Without a GameMgr there is nothing to do.
        if (game::GameMgr* gm = game::GameMgr::Inst) {
            if (gm->PfxMgr) gm->PfxMgr->Release();
            gm->PfxMgr = nullptr;
            if (gm->UIMgr) gm->UIMgr->Release();
            gm->UIMgr = nullptr;
            game::BundleManager::Destroy();
            gm->BundleMgr = nullptr;
            game::GameMgr::Inst = nullptr;
        }
    }

private:
    std::string _out;
    bool _preview;
    bool _headless;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string usage =
        "pfxtour: every effect with a template, one after another; headless, a picture of each.\n"
        "  --out DIR   where the pictures go (default: pfxtour)\n"
        "  --preview   the effect preview instead: a few templates played together by a Show button\n" +
        engine::HostOptions::Usage("pfxtour");
    if (tools::WantsHelp(argc, argv)) return tools::PrintUsage(usage);
    // A copy that the tool's own options are cut out of; what remains goes to the host's parser,
    // which is not told about --preview or --out.
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string out = "pfxtour";
    bool preview = false;
    if (auto it = std::find(args.begin(), args.end(), "--preview"); it != args.end()) {
        preview = true;
        args.erase(it);
    }
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--out") continue;
        // The rfind test asks whether the value starts with two dashes: "--out --headless" is
        // refused instead of naming a folder "--headless".
        if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0)
            return tools::Refuse("pfxtour", "--out needs a folder", usage);
        out = args[i + 1];
        // Removes the option together with its value: "--headless --out /tmp/pfx" leaves just
        // "--headless". The loop must stop here, as the positions after i have shifted, so only
        // the first --out is taken out.
        args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
        break;
    }
    std::string error;
    auto options = engine::HostOptions::Parse(args, &error);
    if (!options) return tools::Refuse("pfxtour", error, usage);
    options->program = "pfxtour";
    options->title = "pfxtour";
    TourApp app(out, preview, options->headless);
    return options->headless ? engine::RunHeadless(*options, app) : engine::RunWindow(*options, app);
}
