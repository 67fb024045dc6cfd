/*
 * Loads sprites by path and maps points inside a sprite to texture coordinates and alpha. Load
 * looks in the cache, then asks the resolver, then reads an image file, and stamps and caches what
 * it got. The resolver, root folder and cache are function-local statics shared by the whole
 * process, so changing one affects later loads everywhere.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Paths.h"

namespace engine {
namespace {
// Built on first use, so a static initialiser elsewhere can install a resolver before this file's
// own statics would have run.
Sprite::Resolver& CurrentResolver() {
    static Sprite::Resolver resolver;
    return resolver;
}
std::string& Root() {
    static std::string root;
    return root;
}
// Weak pointers: the cache keeps no sprite alive. After the last user lets go the entry remains,
// but its lock fails and the next Load fetches the sprite again.
std::map<std::string, std::weak_ptr<Sprite>>& Cache() {
    static std::map<std::string, std::weak_ptr<Sprite>> cache;
    return cache;
}

std::shared_ptr<Sprite> LoadFromFile(const std::string& path) {
    namespace fs = std::filesystem;
    // Asset paths are relative; refuse ones that climb out of the data folder.
    // Asset paths are relative to the data folder; data must not reach outside it.
    fs::path rel(path);
    // Goes by whole parts: `ui/../icons/a.png` is refused although it stays inside, while a name
    // such as `a..b.png` passes.
    for (const auto& part : rel)
        if (part == "..") {
            Log::Error("[Sprite] Refusing a path outside the data folder: " + path);
            return nullptr;
        }
    if (rel.is_absolute()) {
        Log::Error("[Sprite] Refusing an absolute path: " + path);
        return nullptr;
    }
    std::string full = Paths::Join(Root().empty() ? Paths::StreamingAssetsPath() : Root(), path);
    std::string error;
    auto tex = Texture::LoadFile(full, &error);
    if (!tex) {
        Log::Error("[Sprite] Cannot load " + path + ": " + error);
        return nullptr;
    }
    SpriteBorder border;
    // No settings file means zero borders, silently. One whose `border` is not an array of four is
    // logged, and the sprite still loads with zero borders.
    if (Files::Exists(full + ".json")) {
        std::string text;
        if (auto data = Files::ReadAll(full + ".json", 1u << 16)) text = *data;
        std::string jerr;
        auto meta = JsonUtil::ParseBounded(text, {}, &jerr);
        if (meta && meta->is_object() && meta->contains("border") && (*meta)["border"].is_array() &&
            (*meta)["border"].size() == 4) {
            auto& b = (*meta)["border"];
            border = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
        } else {
            Log::Error("[Sprite] Bad sprite settings beside " + path);
        }
    }
    return Sprite::Create(tex, {}, border);
}
}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, SpriteBorder border) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    // A rectangle without area, the default argument included, stands for the whole texture: 64 by
    // 32 gives {0, 0, 64, 32}. This has to come before the move below, which empties `texture`.
    if (rect.width <= 0 || rect.height <= 0)
        rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    s->texture = std::move(texture);
    s->rect = rect;
    s->border = border;
    return s;
}

Vec2 Sprite::UvAt(Vec2 p) const {
    // At least 1, so that an empty texture cannot cause a division by zero. With rect.x 32, p.x 16
    // and a width of 128, u is 48 / 128 = 0.375.
    float tw = texture ? static_cast<float>(std::max(texture->Width(), 1)) : 1.0f;
    float th = texture ? static_cast<float>(std::max(texture->Height(), 1)) : 1.0f;
    return {(rect.x + p.x) / tw, (rect.y + p.y) / th};
}

float Sprite::AlphaAt(Vec2 p) const {
    if (!texture || texture->Pixels().empty()) return 1;
    int x = static_cast<int>(std::floor(rect.x + p.x));
    int y = static_cast<int>(std::floor(rect.y + p.y));
    // Points off the sprite take its nearest edge pixel, not a neighbour's from a shared texture.
    // With rect.x 32 and width 16 the last column is 47, so p.x = 16 gives 48 and is brought back
    // to 47.
    x = std::clamp(x, static_cast<int>(rect.x), static_cast<int>(rect.xMax()) - 1);
    y = std::clamp(y, static_cast<int>(rect.y), static_cast<int>(rect.yMax()) - 1);
    return texture->PixelAt(x, y).a;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    if (path.empty()) return nullptr;
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end())
        if (auto s = it->second.lock()) return s;
    // Null from the resolver is no failure yet: the file is tried next.
    std::shared_ptr<Sprite> s = CurrentResolver() ? CurrentResolver()(path) : nullptr;
    if (!s) s = LoadFromFile(path);
    if (!s) return nullptr;
    s->assetPath = path;
    if (s->name.empty()) s->name = std::filesystem::path(path).stem().string();
    // Replaces an expired entry under the same path. Failures return before this, so a missing
    // sprite is looked for again on the next call.
    cache[path] = s;
    return s;
}

// Leaves the cache as it is: a path still in use keeps its present sprite until ClearCache.
void Sprite::SetResolver(Resolver resolver) {
    CurrentResolver() = std::move(resolver);
}
void Sprite::ClearCache() {
    Cache().clear();
}
// Keys are relative to the root, so the same key would now name another file. Sprites already
// handed out live on with their holders.
void Sprite::SetRoot(std::string folder) {
    Root() = std::move(folder);
    Cache().clear();
}

}  // namespace engine
