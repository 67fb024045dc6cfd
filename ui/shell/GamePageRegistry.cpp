/*
 * Registers page classes as engine components, and in RegisterAll ties each page class to its id
 * and drawing layer.
 */
#include "ui/shell/GamePageRegistry.h"

#include "engine/object/ComponentFactory.h"
#include "meta/pages/BackgroundPage.h"
#include "meta/pages/HomePage.h"
#include "meta/pages/LoadingPage.h"
#include "meta/pages/TopPage.h"
#include "play/main/MainPlayPage.h"
#include "ui/shell/UIMgr.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BackgroundPage);
ENGINE_REGISTER_COMPONENT(HomePage);
ENGINE_REGISTER_COMPONENT(TopPage);
ENGINE_REGISTER_COMPONENT(MainPlayPage);

void GamePageRegistry::RegisterAll() {
    UIMgr::RegisterPage<BackgroundPage>(UIType::Background, UILayer::Background);
    UIMgr::RegisterPage<LoadingPage>(UIType::Loading, UILayer::Play2);
    UIMgr::RegisterPage<TopPage>(UIType::Top, UILayer::PlayOverlay2);
    // Home and MainPlay share Play1, whose orders start at 1000, while Loading sits on Play2 and
    // starts at 2000, above where they start.
    UIMgr::RegisterPage<HomePage>(UIType::Home, UILayer::Play1);
    UIMgr::RegisterPage<MainPlayPage>(UIType::MainPlay, UILayer::Play1);
}

}  // namespace game
