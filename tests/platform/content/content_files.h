/*
 * Supplies the JSON texts and writes them into a temporary folder as two scenes, two templates,
 * two materials and a curve. The files refer to each other by name: the game scene uses Board,
 * Red, Blue and Swing, and Coin uses Board. Renaming or changing one of them therefore affects the
 * others, and the loader tests compare against the exact values.
 */
#pragma once
// A small valid content folder for the loader tests; tests overwrite single files to break it.
#include <string>

#include "support/temp_dir.h"
#include "test_types.h"

namespace jr::test {

// Player's "_peer" names Ground, which comes later in the file, so references can be resolved only
// after all objects exist.
inline const char* kGameScene = R"({"objects": [
  {"name": "Player", "layer": 3, "position": [1, 2, 3], "euler": [0, 90, 0], "scale": [2, 2, 2],
   "components": [{"type": "TestProbe", "_f_fuel": 0.5, "_n_count": 7, "_b_flag": true, "_str": "hi",
                   "_v_dir": [0, 0, 1], "_col": [1, 0.5, 0, 1], "_trn_Target": "Player/Cursor",
                   "_pref_T": "@Board", "_peer": "Ground", "_mat": "Red", "_mat_list": ["Red", "Blue"],
                   "_cur": "Swing"}],
   "children": [{"name": "Cursor", "position": [0, 0, 5]},
                {"name": "Off", "active": false, "components": [{"type": "TestProbe"}]}]},
  {"name": "Ground",
   "components": [{"type": "TestProbe", "_f_fuel": 2, "_trn_Target": "@Board/Top", "_mat": "Red",
                   "_cur": {"keys": [[0, 0], [1, 10]], "post": "loop"}},
                  {"type": "TestBox", "size": [4, 1, 100]}]}
]})";

// Paths without "@" start at the template's own root, so "Board" and "Board/Top" point inside it
// and must follow a copy.
inline const char* kBoardTemplate = R"({"object": {"name": "Board",
  "components": [{"type": "TestProbe", "_trn_Target": "Board/Top", "_peer": "Board/Top", "_pref_T": "Board",
                  "_mat": "Red"}],
  "children": [{"name": "Top", "layer": 2, "position": [0, 1, 0],
                "components": [{"type": "TestProbe", "_f_fuel": 3}, {"type": "TestBox", "size": [1, 2, 3]}]}]}})";

/// Writes the valid folder under `dir`/assets.
inline void write_content(const TempDir& dir) {
    dir.write("assets/scenes.json", R"(["boot", "game"])");
    dir.write("assets/scenes/boot.json", R"({"objects": [{"name": "Boot"}]})");
    dir.write("assets/scenes/game.json", kGameScene);
    dir.write("assets/templates/Board.json", kBoardTemplate);
    // The subfolder is not part of the name: this template is found as "Coin".
    dir.write("assets/templates/pickups/Coin.json",
              R"({"object": {"name": "Coin", "components": [{"type": "TestProbe", "_pref_T": "@Board"}]}})");
    dir.write("assets/materials/Red.json", R"({"color": [1, 0, 0, 1], "unlit": true})");
    dir.write("assets/materials/Blue.json",
              R"({"color": [0, 0, 1, 1], "texture": "stripes", "texture_tiling": [2, 1]})");
    dir.write("assets/curves/Swing.json",
              R"({"keys": [[0, 0, 0, 0], [0.5, 1, 0, 0], [1, 0]], "post": "ping-pong"})");
}

} // namespace jr::test
