/*
 * Builds an atlas from a page image and its JSON table, and makes sprites from it on request.
 * Decode checks every rectangle against the page before the atlas exists, so GetSprite can use the
 * entries without further checks. Sprites hold the atlas while the atlas only watches them through
 * weak pointers, so neither keeps the other alive for good.
 */
#include "engine/assets/SpriteAtlas.h"

#include "engine/io/Json.h"

namespace engine {
namespace {
// True only for an array of exactly n numbers. At checks nothing itself, so call it only after
// this has accepted the same key and length.
bool Numbers(const Json& j, const char* key, size_t n) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != n) return false;
    for (const auto& v : *it)
        if (!v.is_number()) return false;
    return true;
}
float At(const Json& j, const char* key, size_t i) {
    return j[key][i].get<float>();
}
}  // namespace

// Name() may be called here because the base class, which holds the path, is built before the
// members.
SpriteAtlas::SpriteAtlas(std::string path, std::shared_ptr<Texture> page, std::map<std::string, Entry> entries)
    : Asset(std::move(path), AssetKind::Atlas), _name(Name()), _page(std::move(page)), _entries(std::move(entries)) {}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Decode(const AssetSource& s, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    std::string texError;
    // The page is decoded when a sprite of it is first drawn: the sprites' places need only its size.
    auto page = Texture::LoadMemoryDeferred(s.data, std::string(s.path), &texError);
    if (!page) return fail("the page is not an image: " + texError);
    auto meta = JsonUtil::ParseBounded(s.meta);
    if (!meta || !meta->is_object() || !meta->contains("sprites") || !(*meta)["sprites"].is_object())
        return fail("the sprite table is missing or not JSON");
    std::map<std::string, Entry> entries;
    // The size is needed up front, as one sprite outside the page refuses the whole atlas.
    const float w = static_cast<float>(page->Width()), h = static_cast<float>(page->Height());
    for (const auto& [name, j] : (*meta)["sprites"].items()) {
        if (!j.is_object() || !Numbers(j, "rect", 4)) return fail("sprite " + name + " has no rect [x, y, w, h]");
        Entry e;
        e.rect = {At(j, "rect", 0), At(j, "rect", 1), At(j, "rect", 2), At(j, "rect", 3)};
        if (e.rect.x < 0 || e.rect.y < 0 || e.rect.width <= 0 || e.rect.height <= 0 || e.rect.xMax() > w ||
            e.rect.yMax() > h)
            return fail("sprite " + name + " lies outside the page");
        // Pivot and border are optional: when missing or malformed, the entry keeps its defaults.
        if (Numbers(j, "pivot", 2)) e.pivot = {At(j, "pivot", 0), At(j, "pivot", 1)};
        if (Numbers(j, "border", 4))
            e.border = {At(j, "border", 0), At(j, "border", 1), At(j, "border", 2), At(j, "border", 3)};
        // Opposite borders may meet but not overlap: on a rectangle 32 wide, left 20 and right 12
        // pass, left 20 and right 16 make 36 and are refused.
        if (e.border.left < 0 || e.border.bottom < 0 || e.border.right < 0 || e.border.top < 0 ||
            e.border.left + e.border.right > e.rect.width || e.border.bottom + e.border.top > e.rect.height)
            return fail("sprite " + name + " has borders wider than itself");
        entries.emplace(name, e);
    }
    return std::make_shared<SpriteAtlas>(std::string(s.path), std::move(page), std::move(entries));
}

const SpriteAtlas::Entry* SpriteAtlas::Find(const std::string& name) const {
    auto it = _entries.find(name);
    return it == _entries.end() ? nullptr : &it->second;
}

// Returns the sprite made earlier while someone still holds it, otherwise makes a new one. The
// atlas must be owned by a shared_ptr, as Decode's result is, or shared_from_this throws.
std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& name) {
    const Entry* e = Find(name);
    if (!e) return nullptr;
    if (auto it = _made.find(name); it != _made.end())
        if (auto s = it->second.lock()) return s;
    auto s = Sprite::Create(_page, e->rect, e->border);
    s->pivot = e->pivot;
    s->name = name;
    s->atlas = shared_from_this();
    // Assigned rather than emplaced, because an expired pointer may still stand under this name
    // and emplace would leave it there.
    _made[name] = s;
    return s;
}

// In sorted order, as the map keeps its keys.
std::vector<std::string> SpriteAtlas::SpriteNames() const {
    std::vector<std::string> out;
    for (const auto& [name, e] : _entries) out.push_back(name);
    return out;
}

}  // namespace engine
