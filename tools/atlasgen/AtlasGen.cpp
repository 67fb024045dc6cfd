/*
 * Turns folders of SVG art into PNG files with JSON metadata, either packed onto one atlas page
 * per group or written as loose pictures. A folder is a group when it holds an atlas.json. Run
 * loads and draws all groups before it writes any output, so art that fails to load or draw leaves
 * the earlier output as it was. A packed group then goes through Pack, which sets the positions, a
 * copy onto the page, and Extrude, which works on the padding. Writer collects the written paths,
 * and that set decides at the end which files of the previous run are deleted.
 */
#include "tools/atlasgen/AtlasGen.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>

#include "engine/io/Files.h"
#include "engine/io/Json.h"

namespace fs = std::filesystem;

namespace tools {
namespace {

// Lets a unique_ptr own a cairo surface. It also makes Rendered and Group move-only, which is why
// groups are moved about below and not copied.
struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;

// A sprite as described by its group, before drawing. The border is left, bottom, right, top in
// the SVG's unscaled pixels and is multiplied by the scale where it is checked or written; the
// pivot is written as it stands.
struct SpriteEntry {
    std::string name;  // may hold "/" for a sub-folder
    fs::path svg;
    std::map<std::string, std::string> vars;
    float border[4] = {0, 0, 0, 0};
    float pivot[2] = {0.5f, 0.5f};
    float scale = 1;
    // These tell a value given in the JSON from a default. Loose sprites write metadata just for
    // what was given, while an atlas table lists pivot and border for all its sprites.
    bool hasBorder = false, hasPivot = false;
};

// The size is the drawn one, after scaling. The position is set by Pack and leaves the padding
// out: with padding 2, the first sprite on a page lies at (2, 2). In a loose group it stays 0.
struct Rendered {
    SpriteEntry entry;
    Surface surface;
    int w = 0, h = 0;
    int x = 0, y = 0;  // on the page, from the top
};

struct Group {
    std::string name;
    std::string folder;
    bool packed = true;
    int padding = 2;
    std::vector<Rendered> sprites;
};

// Returns false so that a caller can report and leave in one statement; a null error just drops
// the message.
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// A missing key is fine and leaves the defaults in out. A value that is no array, has the wrong
// length or holds something other than numbers gives false; out may then be partly filled, so the
// caller must give up on the entry.
bool ReadFloats(const engine::Json& j, const char* key, float* out, size_t n) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array() || it->size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!(*it)[i].is_number()) return false;
        out[i] = (*it)[i].get<float>();
    }
    return true;
}

// Fills in the {{key}} marks of an SVG template. An empty result means failure to the caller, with
// the first mark that got no value named in the error.
std::string Substitute(std::string text, const std::map<std::string, std::string>& vars, const std::string& where,
                       std::string* error) {
    for (const auto& [key, value] : vars) {
        const std::string mark = "{{" + key + "}}";
        // The search goes on behind the inserted value, so a value that contains its own mark
        // cannot loop for ever.
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    // A leftover mark is an error rather than broken SVG later on. If it has no closing braces,
    // the message quotes 12 characters from where it opens.
    if (auto left = text.find("{{"); left != std::string::npos) {
        auto right = text.find("}}", left);
        if (error)
            *error = where + ": no value for " + text.substr(left, right == std::string::npos ? 12 : right - left + 2);
        return {};
    }
    return text;
}

// Draws one sprite into a surface of its own: read the SVG, fill in its variables, parse it, then
// draw it at the scaled size. The handle has to be released on each way out once it exists.
bool Render(Rendered& r, std::string* error) {
    auto source = engine::Files::ReadAll(r.entry.svg.string(), 8u << 20);
    if (!source) return Fail(error, "cannot read " + r.entry.svg.string());
    std::string where = r.entry.svg.string() + " (" + r.entry.name + ")";
    std::string text = Substitute(*source, r.entry.vars, where, error);
    if (text.empty()) return false;
    GError* gerr = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &gerr);
    if (!handle) {
        std::string why = gerr ? gerr->message : "unknown";
        if (gerr) g_error_free(gerr);
        return Fail(error, where + " is not SVG: " + why);
    }
    gdouble w = 0, h = 0;
    // The output size comes from the SVG's own pixel size, so a document that gives none, or a
    // size in percent, cannot be used.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
        g_object_unref(handle);
        return Fail(error, where + " needs a width and height in pixels");
    }
    // Drawn at the final size instead of being resized afterwards, so edges stay sharp. A 33 pixel
    // side at scale 0.5 is 16.5 and rounds to 17.
    r.w = static_cast<int>(std::lround(w * r.entry.scale));
    r.h = static_cast<int>(std::lround(h * r.entry.scale));
    r.surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.w, r.h));
    cairo_t* cr = cairo_create(r.surface.get());
    RsvgRectangle viewport{0, 0, static_cast<double>(r.w), static_cast<double>(r.h)};
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerr);
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!ok) {
        std::string why = gerr ? gerr->message : "unknown";
        if (gerr) g_error_free(gerr);
        return Fail(error, where + " cannot be drawn: " + why);
    }
    // Cairo may hold back drawing; flushing completes it before the pixels are used elsewhere.
    cairo_surface_flush(r.surface.get());
    float bw = r.entry.border[0] + r.entry.border[2], bh = r.entry.border[1] + r.entry.border[3];
    // Opposite borders may meet but not overlap. Left and right of 20 each at scale 0.5 need 20
    // drawn pixels, so a picture 19 wide is refused.
    if (bw * r.entry.scale > r.w || bh * r.entry.scale > r.h)
        return Fail(error, where + ": borders wider than the picture");
    return true;
}

// Builds a group in two steps: each SVG file in the folder is a sprite with default settings, then
// the "sprites" object changes those or adds more. Several sprites can thus be made from one SVG
// with different variables. Drawing comes last, once the list is complete.
bool LoadGroup(const fs::path& dir, Group& g, std::string* error) {
    auto text = engine::Files::ReadAll((dir / "atlas.json").string());
    auto j = text ? engine::JsonUtil::ParseBounded(*text) : std::nullopt;
    if (!j || !j->is_object()) return Fail(error, (dir / "atlas.json").string() + " is not a JSON object");
    g.name = dir.filename().string();
    g.folder = j->value("folder", "Local/Sprite/" + g.name);
    g.packed = j->value("packed", true);
    g.padding = std::clamp(j->value("padding", 2), 0, 16);
    // Keyed by name, so a sprite in the JSON replaces the file's entry instead of doubling it, and
    // the sprites come out in name order whatever order the folder is read in.
    std::map<std::string, SpriteEntry> entries;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".svg") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::string stem = f.stem().string();
        // A leading underscore keeps a file from becoming a sprite by itself; it can still be
        // named under "svg" as a template.
        if (stem.rfind('_', 0) == 0) continue;
        SpriteEntry entry;
        entry.name = stem;
        entry.svg = f;
        entries[stem] = entry;
    }
    if (auto s = j->find("sprites"); s != j->end()) {
        if (!s->is_object()) return Fail(error, (dir / "atlas.json").string() + ": \"sprites\" must be an object");
        for (const auto& [name, v] : s->items()) {
            std::string where = (dir / "atlas.json").string() + ": " + name;
            if (!v.is_object()) return Fail(error, where + " must be an object");
            SpriteEntry entry;
            // A name that matches a file starts from that file's entry, so it needs no "svg" of
            // its own; a new name does.
            if (entries.count(name)) entry = entries[name];
            entry.name = name;
            if (v.contains("svg")) entry.svg = dir / v.value("svg", "");
            if (entry.svg.empty() || !fs::exists(entry.svg)) return Fail(error, where + " has no SVG file");
            if (auto vars = v.find("vars"); vars != v.end() && vars->is_object())
                for (const auto& [k, val] : vars->items())
                    if (val.is_string()) entry.vars[k] = val.get<std::string>();
            entry.hasBorder = v.contains("border");
            entry.hasPivot = v.contains("pivot");
            if (!ReadFloats(v, "border", entry.border, 4) || !ReadFloats(v, "pivot", entry.pivot, 2))
                return Fail(error, where + ": border is [l, b, r, t], pivot [x, y]");
            entry.scale = v.value("scale", 1.0f);
            // Written as a negated range so that zero, negative values and NaN all fail.
            if (!(entry.scale > 0 && entry.scale <= 8)) return Fail(error, where + ": scale out of range");
            entries[name] = entry;
        }
    }
    for (auto& [name, entry] : entries) {
        Rendered r;
        r.entry = entry;
        if (!Render(r, error)) return false;
        g.sprites.push_back(std::move(r));
    }
    return true;
}

// Shelf packing, tallest first; of the page widths that hold every sprite, the one with the least area
// (then the squarer) wins. Deterministic for the same sprites.
bool Pack(Group& g, int maxPage, int* pageW, int* pageH, std::string* error) {
    // Sorts pointers, not the sprites, so g.sprites keeps its name order for the output. The
    // vector must not grow or shrink while they are in use.
    std::vector<Rendered*> order;
    for (auto& r : g.sprites) order.push_back(&r);
    // Names are unique within a group, so they settle the last ties and the order does not hang on
    // how the sort treats equals.
    std::sort(order.begin(), order.end(), [](const Rendered* a, const Rendered* b) {
        if (a->h != b->h) return a->h > b->h;
        if (a->w != b->w) return a->w > b->w;
        return a->entry.name < b->entry.name;
    });
    // Lays the sprites out on shelves for a page w wide and returns the height needed, or -1 if
    // one sprite is wider than the page. Trial runs leave the positions alone; the same walk with
    // place set stores them, so the final layout matches the measured one.
    auto layout = [&](int w, bool place) {
        int x = 0, y = 0, shelf = 0;
        for (Rendered* r : order) {
            int rw = r->w + 2 * g.padding, rh = r->h + 2 * g.padding;
            if (rw > w) return -1;
            // The row is full: the next shelf starts below the tallest sprite of this one. With
            // padding 2 a 60x40 sprite takes 64x44, so a page 128 wide holds two and the third
            // starts at y = 44.
            if (x + rw > w) {
                x = 0;
                y += shelf;
                shelf = 0;
            }
            if (place) {
                r->x = x + g.padding;
                r->y = y + g.padding;
            }
            x += rw;
            shelf = std::max(shelf, rh);
        }
        // Rounds the height up to a multiple of 4, with 4 as the least: 85 becomes 88.
        return std::max((y + shelf + 3) / 4 * 4, 4);
    };
    // Zero stands for no page found yet. It lets the second pass run, and after both passes it
    // means failure.
    int bestW = 0, bestH = 0;
    // Pages at most twice as tall as wide, unless no such page holds them.
    for (int pass = 0; pass < 2 && !bestW; ++pass)
        for (int w = 128; w <= maxPage; w *= 2) {
            int h = layout(w, false);
            if (h < 0 || h > maxPage || (pass == 0 && h > 2 * w)) continue;
            // Three 60x40 sprites with padding 2 need 128x88 or 256x44, both 11264 pixels; the tie
            // goes to 128x88 because its longer side is shorter. The product is taken in 64 bits
            // so that large pages cannot overflow it.
            long long area = static_cast<long long>(w) * h, best = static_cast<long long>(bestW) * bestH;
            if (!bestW || area < best || (area == best && std::max(w, h) < std::max(bestW, bestH))) {
                bestW = w;
                bestH = h;
            }
        }
    if (!bestW) return Fail(error, "the sprites of " + g.name + " do not fit a " + std::to_string(maxPage) + " page");
    // The trials stored no positions, so the chosen width is laid out once more to set them.
    layout(bestW, true);
    *pageW = bestW;
    *pageH = bestH;
    return true;
}

// Copies each packed sprite's edge pixels into its padding, so filtering at the edge never reads a neighbour.
void Extrude(cairo_surface_t* page, const Rendered& r, int pad) {
    uint8_t* data = cairo_image_surface_get_data(page);
    int stride = cairo_image_surface_get_stride(page);
    int pw = cairo_image_surface_get_width(page), ph = cairo_image_surface_get_height(page);
    // The stride is in bytes and may exceed the width times four, so the row is found in bytes
    // before the cast to 32-bit pixels.
    auto px = [&](int x, int y) { return reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride) + x; };
    // Each round works one pixel further out, and sources are taken from the sprite's own edge.
    // Writes that would leave the page are skipped.
    for (int k = 1; k <= pad; ++k) {
        for (int y = r.y; y < r.y + r.h; ++y) {
            if (r.x - k >= 0) *px(r.x - k, y) = *px(r.x, y);
            if (r.x + r.w - 1 + k < pw) *px(r.x + r.w - 1 + k, y) = *px(r.x + r.w - 1, y);
        }
        for (int x = r.x - k; x < r.x + r.w + k; ++x) {
            // Beyond the sprite's sides the column is clamped, so there the row takes the corner
            // pixel's colour.
            int cx = std::clamp(x, r.x, r.x + r.w - 1);
            if (x < 0 || x >= pw) continue;
            if (r.y - k >= 0) *px(x, r.y - k) = *px(cx, r.y);
            if (r.y + r.h - 1 + k < ph) *px(x, r.y + r.h - 1 + k) = *px(cx, r.y + r.h - 1);
        }
    }
    // The pixels were changed behind cairo's back; without this it could go on using what it had
    // cached.
    cairo_surface_mark_dirty(page);
}

// Cairo hands over the PNG in pieces, so each call appends to the string passed as closure.
cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string EncodePng(cairo_surface_t* s) {
    std::string out;
    cairo_surface_write_to_png_stream(s, AppendPng, &out);
    return out;
}

// Writes whole numbers without a decimal point. Anything within 0.0001 of one counts as whole, so
// 11.99999 from a scaled border becomes 12.
std::string Num(float v) {
    if (std::fabs(v - std::round(v)) < 1e-4f) return std::to_string(static_cast<long long>(std::lround(v)));
    return engine::JsonUtil::Dump(engine::Json(v));
}
// Braces do not allow an int variable to narrow to float, hence the float(...) casts at the
// callers. A length above 1 means something already follows the bracket, so a comma is due.
std::string List(std::initializer_list<float> values) {
    std::string out = "[";
    for (float v : values) out += (out.size() > 1 ? ", " : "") + Num(v);
    return out + "]";
}

// Writes output files and notes each path in a set owned by the caller, which must outlive the
// writer.
class Writer {
public:
    explicit Writer(std::set<std::string>* written) : _written(written) {}
    bool Put(const fs::path& path, const std::string& data, std::string* error) {
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        // Noted before the comparison, so a file that is already up to date still counts as part
        // of this run and is not cleared away at the end. The path is normalised because the set
        // is compared as text.
        _written->insert(path.lexically_normal().string());
        auto old = engine::Files::ReadAll(path.string(), 256u << 20);
        // Leaving an equal file alone keeps its modification time, so later build steps need not
        // see it as changed.
        if (old && *old == data) return true;
        if (!engine::Files::WriteAll(path.string(), data)) return Fail(error, "cannot write " + path.string());
        return true;
    }

private:
    std::set<std::string>* _written;
};

// Draws a contact sheet for people to look at: for each group a title row, then its pictures eight
// to a row, with name and size below.
void DrawSheet(const std::vector<Group>& groups, const std::string& file) {
    const int cell = 220, label = 34, cols = 8;
    int count = 0;
    for (const auto& g : groups)
        count += static_cast<int>(g.sprites.size()) + cols - static_cast<int>(g.sprites.size()) % cols + cols;
    int rows = (count + cols - 1) / cols;
    Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * cell, rows * (cell + label)));
    cairo_t* cr = cairo_create(sheet.get());
    cairo_set_source_rgb(cr, 0.93, 0.92, 0.9);
    cairo_paint(cr);
    cairo_select_font_face(cr, "Noto Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    int i = 0;
    for (const auto& g : groups) {
        // Moves on to the start of a row, as the last group may have ended in the middle of one.
        i = (i + cols - 1) / cols * cols;
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
        cairo_set_font_size(cr, 30);
        cairo_move_to(cr, 10, (i / cols) * (cell + label) + 40);
        cairo_show_text(cr, (g.name + "  (" + g.folder + (g.packed ? ", packed" : ", loose") + ")").c_str());
        i += cols;
        for (const auto& r : g.sprites) {
            double x0 = (i % cols) * cell, y0 = (i / cols) * (cell + label);
            // Checks show transparency.
            for (int cy = 0; cy < cell; cy += 20)
                for (int cx = 0; cx < cell; cx += 20) {
                    bool dark = ((cx + cy) / 20) % 2;
                    cairo_set_source_rgb(cr, dark ? 0.8 : 0.88, dark ? 0.8 : 0.88, dark ? 0.82 : 0.9);
                    cairo_rectangle(cr, x0 + cx, y0 + cy, 20, 20);
                    cairo_fill(cr);
                }
            // Shrinks a large picture to fit the cell less 12 pixels but does not enlarge a small
            // one: 416 pixels are drawn at half size, 100 at full size.
            double k = std::min(1.0, (cell - 12.0) / std::max(r.w, r.h));
            // The shift and scale must be undone before the label, which is placed in sheet
            // coordinates.
            cairo_save(cr);
            cairo_translate(cr, x0 + (cell - r.w * k) / 2, y0 + (cell - r.h * k) / 2);
            cairo_scale(cr, k, k);
            cairo_set_source_surface(cr, r.surface.get(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_set_source_rgb(cr, 0.15, 0.15, 0.2);
            cairo_set_font_size(cr, 15);
            std::string name = r.entry.name + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
            cairo_move_to(cr, x0 + 4, y0 + cell + 22);
            cairo_show_text(cr, name.c_str());
            ++i;
        }
    }
    cairo_destroy(cr);
    std::error_code ec;
    fs::create_directories(fs::path(file).parent_path(), ec);
    cairo_surface_write_to_png(sheet.get(), file.c_str());
}

}  // namespace

// Runs the whole job: find the groups, load them, write the output, clear out stale files, then
// draw the sheets if asked. Both stats and error may be null. A failure while writing returns
// early and leaves the files already written.
bool AtlasGen::Run(const Options& o, Stats* stats, std::string* error) {
    Stats local;
    Stats& st = stats ? *stats : local;
    std::vector<fs::path> dirs;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(o.artRoot, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().filename() == "atlas.json") dirs.push_back(it->path().parent_path());
    if (ec) return Fail(error, "cannot read the art folder " + o.artRoot);
    // Folder iteration has no fixed order; sorting gives the same order of work and messages on
    // each run.
    std::sort(dirs.begin(), dirs.end());
    std::vector<Group> groups;
    std::set<std::string> names;
    for (const auto& d : dirs) {
        Group g;
        if (!LoadGroup(d, g, error)) return false;
        // The group's name is its folder's last part, so two folders at different depths can
        // clash, and it names the atlas file, where the second would overwrite the first.
        if (!names.insert(g.name).second) return Fail(error, "two art groups are named " + g.name);
        groups.push_back(std::move(g));
    }

    std::set<std::string> written;
    Writer out(&written);
    // A folder under "Resources/" goes to the resources output with that prefix of 10 characters
    // cut off: "Resources/Icons" becomes "Icons" there. Other folders go below the assets output
    // unchanged.
    auto target = [&](const std::string& folder, const std::string& rel) -> fs::path {
        if (folder.rfind("Resources/", 0) == 0) return fs::path(o.resourcesOut) / folder.substr(10) / rel;
        return fs::path(o.assetsOut) / folder / rel;
    };
    for (auto& g : groups) {
        if (g.folder.rfind("Resources/", 0) == 0 && o.resourcesOut.empty())
            return Fail(error, g.name + " goes to the built-in resources, but no --resources-out was given");
        if (g.folder.find("..") != std::string::npos) return Fail(error, g.name + ": bad folder " + g.folder);
        st.sprites += static_cast<int>(g.sprites.size());
        if (!g.packed) {
            for (auto& r : g.sprites) {
                ++st.loose;
                fs::path file = target(g.folder, r.entry.name + ".png");
                if (!out.Put(file, EncodePng(r.surface.get()), error)) return false;
                std::string meta;
                // The picture was drawn at the sprite's scale, so its border is scaled to match:
                // 12 at scale 0.5 is written as 6. The pivot needs no such change.
                if (r.entry.hasBorder)
                    meta +=
                        "\"border\": " + List({r.entry.border[0] * r.entry.scale, r.entry.border[1] * r.entry.scale,
                                               r.entry.border[2] * r.entry.scale, r.entry.border[3] * r.entry.scale});
                if (r.entry.hasPivot)
                    meta += std::string(meta.empty() ? "" : ", ") +
                            "\"pivot\": " + List({r.entry.pivot[0], r.entry.pivot[1]});
                // Bundles keep a file's metadata beside it as ".meta.json"; the built-in resources are read
                // straight from the data folder, where a sprite's borders sit in "NAME.png.json".
                const bool builtIn = g.folder.rfind("Resources/", 0) == 0;
                if (!meta.empty() &&
                    !out.Put(file.string() + (builtIn ? ".json" : ".meta.json"), "{" + meta + "}\n", error))
                    return false;
            }
            continue;
        }
        if (g.sprites.empty()) continue;  // no atlas without sprites
        int pw = 0, ph = 0;
        if (!Pack(g, o.maxPage, &pw, &ph, error)) return false;
        Surface page(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph));
        cairo_t* cr = cairo_create(page.get());
        // Copies the source pixels as they are, alpha included, instead of blending them with the
        // page.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        std::string table;
        std::vector<const Rendered*> byName;
        for (const auto& r : g.sprites) {
            cairo_set_source_surface(cr, r.surface.get(), r.x, r.y);
            cairo_rectangle(cr, r.x, r.y, r.w, r.h);
            cairo_fill(cr);
            byName.push_back(&r);
        }
        cairo_destroy(cr);
        // Extrude reads and writes the page's memory directly, so the drawing has to be finished
        // first.
        cairo_surface_flush(page.get());
        for (const auto& r : g.sprites) Extrude(page.get(), r, g.padding);
        for (const Rendered* r : byName) {
            // Positions count from the top but the table counts from the bottom: on a page 64
            // high, a sprite 20 high at y = 2 is listed at 64 - 2 - 20 = 42.
            const float s = r->entry.scale;
            // Rectangles count rows from the bottom, as the engine's textures do.
            table +=
                std::string(table.empty() ? "" : ",\n") + "    " + engine::JsonUtil::Dump(engine::Json(r->entry.name)) +
                ": {\"rect\": " + List({float(r->x), float(ph - r->y - r->h), float(r->w), float(r->h)}) +
                ", \"pivot\": " + List({r->entry.pivot[0], r->entry.pivot[1]}) + ", \"border\": " +
                List({r->entry.border[0] * s, r->entry.border[1] * s, r->entry.border[2] * s, r->entry.border[3] * s}) +
                "}";
            // A packed sprite keeps a path of its own in its folder, and the metadata beside it
            // names the atlas that holds its picture.
            fs::path file = target(g.folder, r->entry.name + ".png");
            if (!out.Put(file, "", error)) return false;
            if (!out.Put(file.string() + ".meta.json",
                         "{\"atlas\": " + engine::JsonUtil::Dump(engine::Json(g.name)) + "}\n", error))
                return false;
        }
        std::string meta = "{\"packables\": [" + engine::JsonUtil::Dump(engine::Json(g.folder)) +
                           "], \"size\": " + List({float(pw), float(ph)}) + ",\n  \"sprites\": {\n" + table +
                           "\n  }}\n";
        // One bundle per atlas: a request opens only its own page.
        fs::path atlas = fs::path(o.assetsOut) / "Local/Atlas" / g.name / (g.name + ".spriteatlas");
        if (!out.Put(atlas, EncodePng(page.get()), error) || !out.Put(atlas.string() + ".meta.json", meta, error))
            return false;
        ++st.atlases;
        st.pages.push_back(g.name + " " + std::to_string(pw) + "x" + std::to_string(ph));
    }

    // Files an earlier run made that this one did not: a renamed or removed sprite must not linger.
    fs::path list = fs::path(o.assetsOut) / ".atlasgen-files";
    // Reached only when all groups were written, so a failed run deletes nothing and keeps the old
    // list for the next one. The list has one path per line, and a last line without a newline
    // still counts.
    if (auto old = engine::Files::ReadAll(list.string(), 16u << 20)) {
        size_t start = 0;
        while (start < old->size()) {
            size_t end = old->find('\n', start);
            if (end == std::string::npos) end = old->size();
            std::string f = old->substr(start, end - start);
            if (!f.empty() && !written.count(f)) fs::remove(f, ec);
            start = end + 1;
        }
    }
    // The new list replaces the old one after the clearing, ready for the next run to compare
    // with. The set is sorted, so equal runs write equal lists.
    std::string listed;
    for (const auto& f : written) listed += f + "\n";
    engine::Files::WriteAll(list.string(), listed);
    if (!o.sheet.empty()) {
        DrawSheet(groups, o.sheet);
        // One sheet per group beside it, small enough to look at closely.
        fs::path whole(o.sheet);
        // DrawSheet takes a vector of groups and a group cannot be copied, so each one is moved
        // into a vector of one and back again. For "out/all.png" the group "Icons" gets
        // "out/all-Icons.png".
        for (auto& g : groups) {
            std::vector<Group> one;
            one.push_back(std::move(g));
            DrawSheet(one, (whole.parent_path() / (whole.stem().string() + "-" + one[0].name + ".png")).string());
            g = std::move(one[0]);
        }
    }
    return true;
}

}  // namespace tools
