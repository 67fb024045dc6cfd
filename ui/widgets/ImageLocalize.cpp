#include "ui/widgets/ImageLocalize.h"

#include "core/bundles/AssetBundleMgr.h"
#include "core/config/ConfAssetLocalize.h"
#include "core/data/SettingsDataMgr.h"
#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ImageLocalize);

namespace {
const bool kFields = (engine::TemplateFields::Register<ImageLocalize>(&ImageLocalize::Fields), true);
}  // namespace

std::string ImageLocalize::PathFor(int localizeId, const std::string& code) {
    const ConfAssetLocalize* row = ConfAssetLocalize::Get(localizeId);
    if (!row) return {};
    if (code == "en-US") return row->ENPath;
    if (code == "es") return row->ESPath;
    if (code == "id") return row->IDPath;
    if (code == "pt") return row->PTPath;
    if (code == "ru") return row->RUPath;
    return {};
}

void ImageLocalize::Load() {
    if (!image) return;
    const std::string path = PathFor(localizeId, SettingsDataMgr().CurLanguageCode());
    if (path.empty()) return;
    // Loading again gives back the reference of the sprite loaded before.
    Unload();
    _cachedPath = path;
    // The bundle reference is held while the image shows the sprite; the sprite comes through the
    // sprite loader, which reads the same asset.
    AssetBundleMgr::LoadBundle(path);
    if (auto sprite = engine::Sprite::Load(path)) image->sprite = sprite;
}

void ImageLocalize::Unload() {
    if (!_cachedPath) return;
    AssetBundleMgr::UnloadAbAndAssets(*_cachedPath);
    _cachedPath.reset();
}

void ImageLocalize::Fields(ImageLocalize& c, engine::TemplateFieldVisitor& v) {
    v.Field("localizeId", c.localizeId);
    v.Ref("image", c.image);
}

}  // namespace game
