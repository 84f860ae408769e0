#pragma once

#include <nlohmann/json.hpp>

namespace sw {

class Engine;

// Where things are on screen, as the simulator's `dump` reports it under
// "layout": rectangles [left, bottom, width, height] in screen pixels with
// the origin at the bottom-left (like `tap`). 3D objects are measured by the
// corners of their boxes (every mesh fits its unit cube) projected through
// the main camera; texts by the typeface's proportions (TextMetrics), as the
// renderer lays them out. Hidden things are left out or reported as null.
//
//   screen [w, h], scale (interface pixels a reference pixel), wallBand [bottom, top]
//   topBar, banner, receipt, typingScreen, keyboard   rectangles or null
//   shelves        [rect]                      each shelf with its shown products
//   sign           {rect, text} or null        the shop's sign and its name's ink
//   keys           [{letter, state, face, label, fontPx}]
//   tags           [{name, front, shown, rect, text, fontPx}]   products on shelves
//   hand           {shown, fingertip, rect, key, target} or null
//   coins          [rect]                      flying coins that show
//   flyingItems    [{name, rect, tag, text}]   completed products in flight
//   cards          {name: {rect, content, buttons: [{name, rect, label}]}}   every
//                  shown card and menu (pause, shop, success, gameOver, levelSelector):
//                  its box, everything of it that shows, its controls and the ink
//                  of their labels
//   levelText, hintButton, earning   the level's name, the hint button and the
//                  coins label of a gain, rectangles or null
nlohmann::json LayoutReport(Engine& engine);

}  // namespace sw
