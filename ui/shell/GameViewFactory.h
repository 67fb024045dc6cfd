#pragma once
// The view templates of list items and board pieces, from the bundles. Each Create of a template takes one
// reference on its bundle and its Unload gives it back; the operations with a parent return a new
// instance under it.
#include <memory>
#include <string>

#include "engine/assets/Template.h"
#include "engine/object/Node.h"

namespace game {

class LineView;

class GameViewFactory {
public:
    static std::shared_ptr<engine::Template> CreateWordView();
    static std::shared_ptr<engine::Template> CreateJourneyWordView();
    static std::shared_ptr<engine::Template> CreateJourneyTipView();
    static std::shared_ptr<engine::Template> CreateLetterView();
    static std::shared_ptr<engine::Template> CreateLineView();
    // A highlighted line under `parent`: the new instance's line view (null, logged, when none is made).
    static LineView* CreateLineViewHighLight(engine::Node* parent);
    static std::shared_ptr<engine::Template> CreateExtraInfo();
    static void UnloadExtraInfo();
    static std::shared_ptr<engine::Template> CreateExtraRowInfo();
    static std::shared_ptr<engine::Template> CreateBoxItem();
    static engine::Node* CreateEmptyEntrance(engine::Node* parent);
    static std::shared_ptr<engine::Template> CreateDictionaryItem();
    static void UnloadDictionaryItem();
    static std::shared_ptr<engine::Template> CreateExplanationItem();
    static void UnloadExplanationItem();
    static std::shared_ptr<engine::Template> CreateButterflyFly();
    static void UnloadButterflyFly();
    static engine::Node* CreatButterflyHomeEntrance(engine::Node* parent);
    static engine::Node* CreatButterflyFinishEntrance(engine::Node* parent);
    static std::shared_ptr<engine::Template> CreateJourneyStartCellView();
    static void UnloadJourneyStartCellView();
    static std::shared_ptr<engine::Template> CreateJourneyMidCellView();
    static void UnloadJourneyMidCellView();
    static std::shared_ptr<engine::Template> CreateJourneyEndCellView();
    static void UnloadJourneyEndCellView();

    // Any view template by asset path, and its release.
    static std::shared_ptr<engine::Template> Create(const std::string& path);
    static void Unload(const std::string& path);
    // A new instance of the template at `path` under `parent`; null (logged) when it cannot be made.
    static engine::Node* CreateInstance(const std::string& path, engine::Node* parent);
};

}  // namespace game
