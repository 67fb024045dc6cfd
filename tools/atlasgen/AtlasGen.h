#pragma once
// Renders the game's vector art (SVG, through librsvg and cairo) into sprites for the bundles.
//
// Each folder under the art root that holds an "atlas.json" is one group of sprites:
//   {"folder": "Local/Sprite/Common",      asset folder of the sprites (default Local/Sprite/<group>)
//    "packed": true,                       one atlas page (false: one PNG per sprite)
//    "padding": 2,                         transparent pixels between packed sprites (edges extruded)
//    "sprites": {"name": {"svg": "file.svg", "vars": {"KEY": "value"}, "border": [l, b, r, t],
//                         "pivot": [x, y], "scale": 1}}}
// Every "*.svg" of the folder whose name does not begin with "_" is a sprite of its own name; "sprites"
// adds variants of a file (its {{KEY}} marks replaced) and settings. Borders are in SVG pixels.
//
// A packed group named G writes Local/Atlas/G/G.spriteatlas (the page as PNG, the sprite table in
// ".meta.json") and, for every sprite, an empty <folder>/<name>.png whose metadata names the atlas. A loose
// group writes each sprite as its own PNG. Folders beginning with "Resources/" go to the built-in resources.
// The same sources always give the same bytes; files of an earlier run that are no longer made are removed.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tools {

class AtlasGen {
public:
    struct Options {
        std::string artRoot;
        std::string assetsOut;     // the generated asset tree ("Local/...")
        std::string resourcesOut;  // the built-in resources folder ("Resources/..." groups); may be empty
        std::string sheet;         // a contact sheet of every sprite; may be empty
        int maxPage = 4096;
    };
    struct Stats {
        int sprites = 0, atlases = 0, loose = 0;
        std::vector<std::string> pages;  // "Name WxH"
    };

    // False, with the reason in `error`, when a source is missing or bad or a page cannot hold its sprites.
    static bool Run(const Options& options, Stats* stats, std::string* error);
};

}  // namespace tools
