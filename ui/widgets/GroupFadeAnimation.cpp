/*
 * Plays lists of timed fades and reads and writes them as templates. A component holds two such
 * lists, one for showing and one for closing, and each builds its own sequence when played.
 * Reading fills a list in two steps: the numbers and empty slots directly, the object pointers
 * through callbacks handed to the reader. A slot that gets no fitting object stays null, and
 * playing and writing pass over it.
 */
#include "ui/widgets/GroupFadeAnimation.h"

#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GroupFadeAnimation);

void GroupFadeAnimationData::Play() {
    engine::Tweens::Kill(static_cast<const void*>(this));
    auto sequence = engine::Tweens::MakeSequence();
    for (const FadeInfo& info : fadeInfos) {
        for (engine::Graphic* g : info.Graphics) {
            if (!g) continue;
            // Set for all stages at the start, not when a delay ends: with Delay 0.5 the target
            // waits half a second at FromAlpha.
            g->color = {1, 1, 1, info.FromAlpha};
            // Insert places the fade at an absolute time, so stages may overlap: Delay 0 with
            // Duration 1 and Delay 0.2 with Duration 0.3 end after 1 s in all.
            sequence->Insert(info.Delay, engine::UiTweens::Fade(g, info.ToAlpha, info.Duration));
        }
        for (engine::CanvasGroup* group : info.CanvasGroups) {
            if (!group) continue;
            group->alpha = info.FromAlpha;
            sequence->Insert(info.Delay, engine::UiTweens::Fade(group, info.ToAlpha, info.Duration));
        }
    }
    // The id is the address of this list, which is how the next Play finds the sequence to kill.
    // showAnim and closeAnim have different addresses, so playing one does not kill the other's
    // fades.
    sequence->SetId(static_cast<const void*>(this));
}

namespace {
void ReadData(const engine::TemplateReader& reader, const char* key, GroupFadeAnimationData& data) {
    if (!reader.Has(key)) return;
    const engine::Json& list = reader.Raw()[key];
    if (!list.is_array()) return reader.Error(std::string(key) + " must be a list of fade stages");
    // Sized once, before the callbacks are made, because they find their slot by the indexes i and
    // k. An entry that is not an object keeps the default stage, so the entries after it keep
    // their index.
    data.fadeInfos.assign(list.size(), FadeInfo{});
    for (size_t i = 0; i < list.size(); ++i) {
        const engine::Json& stage = list[i];
        FadeInfo& info = data.fadeInfos[i];
        if (!stage.is_object()) continue;
        info.FromAlpha = stage.value("fromAlpha", info.FromAlpha);
        info.ToAlpha = stage.value("toAlpha", info.ToAlpha);
        info.Duration = stage.value("duration", info.Duration);
        info.Delay = stage.value("delay", info.Delay);
        const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
        if (stage.contains("graphics") && stage["graphics"].is_array()) {
            info.Graphics.assign(stage["graphics"].size(), nullptr);
            for (size_t k = 0; k < stage["graphics"].size(); ++k)
                reader.ComponentRefIn(stage["graphics"][k], where + ".graphics", [&data, i, k](engine::Component* c) {
                    data.fadeInfos[i].Graphics[k] = dynamic_cast<engine::Graphic*>(c);
                });
        }
        if (stage.contains("canvasGroups") && stage["canvasGroups"].is_array()) {
            info.CanvasGroups.assign(stage["canvasGroups"].size(), nullptr);
            for (size_t k = 0; k < stage["canvasGroups"].size(); ++k)
                reader.ComponentRefIn(stage["canvasGroups"][k], where + ".canvasGroups",
                                      [&data, i, k](engine::Component* c) {
                                          data.fadeInfos[i].CanvasGroups[k] = dynamic_cast<engine::CanvasGroup*>(c);
                                      });
        }
    }
}

void WriteData(engine::TemplateWriter& writer, const char* key, const GroupFadeAnimationData& data,
               const engine::TemplateWriter& refs) {
    engine::Json list = engine::Json::array();
    for (const FadeInfo& info : data.fadeInfos) {
        engine::Json stage = {{"fromAlpha", info.FromAlpha},
                              {"toAlpha", info.ToAlpha},
                              {"duration", info.Duration},
                              {"delay", info.Delay}};
        engine::Json graphics = engine::Json::array(), groups = engine::Json::array();
        // A target that is null or has no relative path is left out, so the written list may be
        // shorter than the one in memory.
        for (const engine::Graphic* g : info.Graphics)
            if (auto p = g ? refs.RelativePath(g->GetNode()) : std::nullopt)
                graphics.push_back({{"node", *p}, {"component", std::string(g->ClassName())}});
        for (const engine::CanvasGroup* c : info.CanvasGroups)
            if (auto p = c ? refs.RelativePath(c->GetNode()) : std::nullopt)
                groups.push_back({{"node", *p}, {"component", std::string(c->ClassName())}});
        stage["graphics"] = std::move(graphics);
        stage["canvasGroups"] = std::move(groups);
        list.push_back(std::move(stage));
    }
    writer.Raw(key, list);
}
}  // namespace

void GroupFadeAnimation::ReadTemplate(const engine::TemplateReader& reader) {
    ReadData(reader, "showAnim", showAnim);
    ReadData(reader, "closeAnim", closeAnim);
}

void GroupFadeAnimation::WriteTemplate(engine::TemplateWriter& writer) const {
    WriteData(writer, "showAnim", showAnim, writer);
    WriteData(writer, "closeAnim", closeAnim, writer);
}

}  // namespace game
