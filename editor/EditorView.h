#pragma once

#include <optional>
#include <vector>

#include "editor/EditorDocument.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "presentation/ChunkGrid.h"
#include "simulation/LevelChecks.h"
#include "simulation/LevelData.h"

namespace Tavrino {

/// The level as the editor shows it: the tiles and objects drawn as the game draws them, with
/// a grid, every object's footprint, the marks of the level checks, the cursor, the selection
/// and the picked object over them. The view looks at a centre cell at a zoom in points per
/// cell, inside the part of the screen the panels leave free.
class EditorView : public engine::Node {
public:
    static constexpr float MIN_ZOOM = 12;
    static constexpr float MAX_ZOOM = 240;

    static EditorView* create();
    bool init() override;

    /// Draws the level again; call after every change.
    void show(const LevelDescription& level);
    void setMarks(const std::vector<LevelFault>& faults);
    void setCursor(EditorDocument::Cell cell);
    /// The area the tool is spanning or the copied selection; none hides it.
    void setSelection(std::optional<EditorDocument::Area> area);
    /// The picked object's cells; none hides them.
    void setPicked(std::optional<LevelFormat::Footprint> cells);
    void setGridShown(bool shown);

    /// Looks at `centre` (in cells, y down) at `zoom` points per cell, placing it in the middle of
    /// `frame` (design units).
    void lookAt(engine::Vec2 centre, float zoom, const engine::Rect& frame);
    engine::Vec2 getCentre() const { return centre; }
    float getZoom() const { return zoom; }
    /// The cell under a point of the screen (design units); it may lie off the grid.
    EditorDocument::Cell cellAt(engine::Vec2 point) const;

private:
    /// A cell rectangle (y down) in the board's units (y up).
    engine::Rect boardRect(double x, double y, double width, double height) const;
    engine::Node* frameOf(const engine::Rect& rect, const engine::Color4B& color, float thickness) const;
    void place();

    engine::Node* board = nullptr;
    engine::Node* tiles = nullptr;
    engine::Node* objects = nullptr;
    engine::Node* grid = nullptr;
    engine::Node* footprints = nullptr;
    engine::Node* marks = nullptr;
    engine::Node* cursor = nullptr;
    engine::Node* selection = nullptr;
    engine::Node* picked = nullptr;
    ChunkGrid chunkGrid;
    /// The level the object drawings belong to: they live as long as it.
    engine::RefPtr<LevelData> drawn;
    int width = 0;
    int height = 0;
    engine::Vec2 centre;
    float zoom = 48;
    engine::Rect frame;
};

}  // namespace Tavrino
