#pragma once
// An image whose sprite depends on the player's language: the row `localizeId` of the asset-localize table
// names one sprite path per language ("en-US", "es", "id", "pt", "ru"); other languages keep the sprite.
#include <optional>
#include <string>

#include "engine/assets/TemplateFields.h"
#include "engine/object/Component.h"

namespace engine {
class Image;
}

namespace game {

class ImageLocalize : public engine::Component {
    ENGINE_COMPONENT(ImageLocalize)
public:
    int localizeId = 0;
    engine::Image* image = nullptr;

    void Load();
    void Unload();
    const std::optional<std::string>& CachedPath() const { return _cachedPath; }
    // The row's path for a language code; empty for a language without one.
    static std::string PathFor(int localizeId, const std::string& languageCode);

    void OnDestroy() override { Unload(); }
    static void Fields(ImageLocalize& c, engine::TemplateFieldVisitor& v);

private:
    std::optional<std::string> _cachedPath;
};

}  // namespace game
