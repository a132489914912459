/*
 * Draws the level as a stack of layers inside one board node whose unit is a cell. Level
 * coordinates run y down and the board runs y up, so drawing flips y with the height kept from the
 * last show, which therefore comes before the overlay setters. Showing a level rebuilds tiles,
 * objects, grid and footprints; each overlay is replaced by its own setter. Looking elsewhere only
 * scales and moves the board, and the pointer lookup undoes that same transform.
 */
#include "editor/EditorView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ColorLayer.h"
#include "presentation/ObjectSprite.h"
#include "simulation/JSONLevelParser.h"

namespace Tavrino {

namespace {

using engine::Color4B;
using engine::Rect;
using engine::Vec2;

/// Over the sand and the sky alike: the grid faint, the marks loud.
constexpr Color4B GRID_COLOR{74, 42, 23, 70};
constexpr Color4B FOOTPRINT_COLOR{255, 255, 255, 150};
constexpr Color4B FAULT_COLOR{232, 68, 46, 255};
// The fills repeat their frame's colour at a lower alpha, so the tiles stay visible underneath.
constexpr Color4B FAULT_FILL{232, 68, 46, 90};
constexpr Color4B CURSOR_COLOR{255, 210, 63, 255};
constexpr Color4B SELECTION_COLOR{88, 199, 240, 255};
constexpr Color4B SELECTION_FILL{88, 199, 240, 60};
constexpr Color4B PICKED_COLOR{255, 140, 26, 255};
/// Line widths in cells.
constexpr float GRID_LINE = 0.05f;
constexpr float FRAME_LINE = 0.08f;
constexpr const char* BALL_IMAGE = "graphics/yobas/ball.png";
/// The ball's diameter at the spawn, in cells, small and big.
constexpr float SMALL_BALL = 0.9f;
constexpr float BIG_BALL = 1.6f;

/// The tiles' level: only the grid and the spawn from the description, as the drawing needs.
LevelData* tilesOf(const LevelDescription& level) {
    LevelData* data = LevelData::create();
    data->setMapSize(engine::Size(static_cast<float>(level.width), static_cast<float>(level.height)));
    std::vector<BlockData> cells;
    cells.reserve(level.blocks.size());
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            // Positions keep the level's y down, unlike the rectangles from boardRect.
            BlockData cell(level.blockAt(x, y));
            cell.setPosition(Vec2(static_cast<float>(x), static_cast<float>(y)));
            cells.push_back(cell);
        }
    }
    data->setMap(std::move(cells));
    return data;
}

}  // namespace

EditorView* EditorView::create() { return engine::createNode<EditorView>(); }

bool EditorView::init() {
    if (!Node::init()) return false;
    board = Node::create();
    addChild(board);
    tiles = Node::create();
    objects = Node::create();
    grid = Node::create();
    footprints = Node::create();
    marks = Node::create();
    selection = Node::create();
    picked = Node::create();
    cursor = Node::create();
    // The order of this list is the stacking order, from the tiles at the bottom to the cursor on
    // top.
    for (engine::Node* layer : {tiles, objects, grid, footprints, marks, selection, picked, cursor}) board->addChild(layer);
    return true;
}

Rect EditorView::boardRect(double x, double y, double w, double h) const {
    // The origin is the lower left corner, hence the extra h: in a level 10 high, the cell at y =
    // 2 starts at 10 - 2 - 1 = 7.
    return Rect(static_cast<float>(x), static_cast<float>(height - y - h), static_cast<float>(w), static_cast<float>(h));
}

engine::Node* EditorView::frameOf(const Rect& rect, const Color4B& color, float thickness) const {
    engine::Node* frame = Node::create();
    const float w = rect.size.width, h = rect.size.height;
    // The strips lie inside the rectangle, so a frame never spills into the neighbouring cells.
    const Rect sides[] = {{0, 0, w, thickness}, {0, h - thickness, w, thickness}, {0, 0, thickness, h},
                          {w - thickness, 0, thickness, h}};
    for (const Rect& side : sides) {
        engine::ColorLayer* line = engine::ColorLayer::create(color, side.size.width, side.size.height);
        line->setPosition(side.origin);
        frame->addChild(line);
    }
    frame->setPosition(rect.origin);
    return frame;
}

void EditorView::show(const LevelDescription& level) {
    // Set before any drawing, as boardRect and place read the height. The overlays are not rebuilt
    // here: after a change of height they stay where the old one put them until set again.
    width = level.width;
    height = level.height;
    tiles->removeAllChildren();
    // The old object nodes go before `drawn` lets go of the level they depend on.
    objects->removeAllChildren();
    grid->removeAllChildren();
    footprints->removeAllChildren();

    LevelData* blocks = tilesOf(level);
    chunkGrid.build(blocks->getMapSize(), tiles);
    for (const BlockData& cell : blocks->getMap()) {
        // Id 0 is an empty cell and gets no tile.
        if (cell.getId() != 0) chunkGrid.addBlock(cell, blocks->categorizeBlock(cell));
    }

    // The objects as the game draws them: the level read back as the game reads it. The
    // document keeps every object on the grid, so the game always takes it.
    drawn = nullptr;
    // If either step fails, `drawn` stays null and only the objects are left out; the rest is
    // still drawn.
    if (engine::Result<std::string> json = level.toJson(); json) {
        if (engine::Result<LevelData*> parsed = JSONLevelParser::fromData(*json); parsed) drawn = *parsed;
    }
    if (drawn) {
        for (const auto& object : drawn->getDrawables()) {
            engine::Node* node = object->toNode();
            if (!node) continue;
            const Vec2 at = node->getPosition();
            // A point flips without subtracting a size: in a level 10 high, y = 2.5 becomes 7.5.
            node->setPosition(Vec2(at.x, static_cast<float>(height) - at.y));
            objects->addChild(node);
        }
    }
    const float ball = level.bigBall ? BIG_BALL : SMALL_BALL;
    engine::Sprite* spawn = ObjectSprite::create(BALL_IMAGE, engine::Size(ball, ball));
    // The half cells put the ball in the middle of its cell: spawn (3, 2) in a level 10 high lands
    // at (3.5, 7.5).
    spawn->setPosition(Vec2(static_cast<float>(level.spawnX) + 0.5f, static_cast<float>(height - level.spawnY) - 0.5f));
    objects->addChild(spawn);

    // One line more than there are cells, to close the far edge; each is centred on its boundary.
    for (int x = 0; x <= width; ++x) {
        engine::ColorLayer* line = engine::ColorLayer::create(GRID_COLOR, GRID_LINE, static_cast<float>(height));
        line->setPosition(Vec2(static_cast<float>(x) - GRID_LINE / 2, 0));
        grid->addChild(line);
    }
    for (int y = 0; y <= height; ++y) {
        engine::ColorLayer* line = engine::ColorLayer::create(GRID_COLOR, static_cast<float>(width), GRID_LINE);
        line->setPosition(Vec2(0, static_cast<float>(y) - GRID_LINE / 2));
        grid->addChild(line);
    }
    // A document is built from the level just to ask it for footprints.
    EditorDocument shown(level);
    // Inside this method the lambda hides the member `frame`, the screen area that place uses.
    auto frame = [&](EditorDocument::Object object) {
        const LevelFormat::Footprint cells = shown.footprintOf(object);
        footprints->addChild(frameOf(boardRect(cells.x, cells.y, cells.width, cells.height), FOOTPRINT_COLOR, FRAME_LINE / 2));
    };
    using Kind = EditorDocument::Object::Kind;
    for (std::size_t i = 0; i < level.listeners.size(); ++i) frame({Kind::LISTENER, i});
    for (std::size_t i = 0; i < level.spiders.size(); ++i) frame({Kind::SPIDER, i});
    for (std::size_t i = 0; i < level.waters.size(); ++i) frame({Kind::WATER, i});
    frame({Kind::SPAWN, 0});
    // A new height moves the board, and the rebuilt chunks need their view set again.
    place();
}

void EditorView::setMarks(const std::vector<LevelFault>& faults) {
    marks->removeAllChildren();
    for (const LevelFault& fault : faults) {
        // A fault of the level as a whole has no cell to mark.
        if (!fault.hasCell) continue;
        const Rect cell = boardRect(fault.x, fault.y, 1, 1);
        engine::ColorLayer* fill = engine::ColorLayer::create(FAULT_FILL, 1, 1);
        fill->setPosition(cell.origin);
        marks->addChild(fill);
        marks->addChild(frameOf(cell, FAULT_COLOR, FRAME_LINE));
    }
}

void EditorView::setCursor(EditorDocument::Cell cell) {
    cursor->removeAllChildren();
    cursor->addChild(frameOf(boardRect(cell.x, cell.y, 1, 1), CURSOR_COLOR, FRAME_LINE));
}

void EditorView::setSelection(std::optional<EditorDocument::Area> area) {
    selection->removeAllChildren();
    if (!area) return;
    // Both ends of the area are inclusive: columns 2 to 4 make 4 - 2 + 1 = 3 cells.
    const Rect rect = boardRect(area->left(), area->top(), area->right() - area->left() + 1, area->bottom() - area->top() + 1);
    engine::ColorLayer* fill = engine::ColorLayer::create(SELECTION_FILL, rect.size.width, rect.size.height);
    fill->setPosition(rect.origin);
    selection->addChild(fill);
    selection->addChild(frameOf(rect, SELECTION_COLOR, FRAME_LINE));
}

void EditorView::setPicked(std::optional<LevelFormat::Footprint> cells) {
    picked->removeAllChildren();
    if (cells) picked->addChild(frameOf(boardRect(cells->x, cells->y, cells->width, cells->height), PICKED_COLOR, FRAME_LINE));
}

void EditorView::setGridShown(bool shown) { grid->setVisible(shown); }

void EditorView::lookAt(Vec2 newCentre, float newZoom, const Rect& newFrame) {
    centre = newCentre;
    // A zoom of 5 becomes 12, so getZoom may differ from what was asked; it also keeps the
    // divisions by zoom away from zero.
    zoom = std::clamp(newZoom, MIN_ZOOM, MAX_ZOOM);
    frame = newFrame;
    place();
}

void EditorView::place() {
    board->setScale(zoom);
    // The centre cell point (y down) sits in the middle of the frame.
    const Vec2 onBoard(centre.x, static_cast<float>(height) - centre.y);
    // With height 10, centre (4, 3), zoom 48 and the frame's middle at (500, 300), the board point
    // is (4, 7) and the board goes to (308, -36).
    board->setPosition(Vec2(frame.getMidX() - onBoard.x * zoom, frame.getMidY() - onBoard.y * zoom));
    // The frame taken back into cells, so the chunks are chosen by what the panels leave free.
    chunkGrid.showInView(Rect((frame.getMinX() - board->getPosition().x) / zoom,
                              (frame.getMinY() - board->getPosition().y) / zoom, frame.size.width / zoom,
                              frame.size.height / zoom));
}

EditorDocument::Cell EditorView::cellAt(Vec2 point) const {
    const Vec2 local = convertToNodeSpace(point);
    const float bx = (local.x - board->getPosition().x) / zoom;
    const float by = (local.y - board->getPosition().y) / zoom;
    // Floor instead of a plain cast keeps points off the grid apart: -0.3 gives cell -1, where a
    // cast would give 0. The flip comes first: by = 7.2 in a level 10 high is 2.8, row 2.
    return {static_cast<int>(std::floor(bx)), static_cast<int>(std::floor(static_cast<float>(height) - by))};
}

}  // namespace Tavrino
