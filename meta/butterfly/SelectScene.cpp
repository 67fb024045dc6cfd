/*
 * Matches the collection's scenes to a fixed row of banners by position, preparing those that have
 * a scene and hiding the others.
 */
#include "meta/butterfly/SelectScene.h"

#include <string>

#include "core/data/ButterflyDataMgr.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/ui/Text.h"
#include "meta/butterfly/ButterflyHandler.h"
#include "meta/butterfly/SceneBanner.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SelectScene);

void SelectScene::Awake() {
    engine::Node* node = GetNode();
    // Numbering must start at 0 without gaps, as the search stops at the first missing name:
    // Option0, Option1 and Option3 give two banners.
    if (Options.empty())
        for (int i = 0;; ++i) {
            engine::Node* option = node->FindChild("Option" + std::to_string(i));
            if (!option) break;
            Options.push_back(option->GetOrAddComponent<SceneBanner>());
        }
    if (!TextComingSoon)
        if (engine::Node* child = node->FindChild("TextComingSoon"))
            TextComingSoon = child->GetComponent<engine::Text>();
}

void SelectScene::Fill(ButterFlySpectacle spectacle) {
    _spectacle = spectacle;
    ButterflyDataMgr* data = ButterflyHandler::Data();
    // Stands in when there is no data, so that every banner hides.
    static const std::vector<ButterFlySpectacle> none;
    const auto& scenes = data ? data->GetSpectacles() : none;
    for (size_t i = 0; i < Options.size(); ++i) {
        SceneBanner* banner = Options[i];
        // With three banners and one scene, banner 0 is prepared and 1 and 2 hide. Scenes beyond
        // the last banner are not shown.
        const bool shown = i < scenes.size();
        if (banner->GetNode()->ActiveSelf() != shown) banner->GetNode()->SetActive(shown);
        if (shown) banner->Prepare(scenes[i]);
    }
}

}  // namespace game
