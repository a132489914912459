#pragma once

namespace engine {
class ScrollView;
}

namespace Tavrino {

class TypicalAbstractWindowLayer;

/// The keys of a listing screen, for players on a keyboard or a controller (which sends the
/// same keys): Escape dismisses the screen as a tap beside its window does; the up and down
/// arrows (and W) scroll its list by one row of `rowHeight` list units.
void listenForListKeys(TypicalAbstractWindowLayer* screen, engine::ScrollView* list, float rowHeight);

/// Moves the list by `rows` rows of `rowHeight` towards its end (negative: towards its top),
/// stopping at either end.
void scrollListByRows(engine::ScrollView* list, float rowHeight, int rows);
/// Scrolls the list so that the height `y` of its content is in the middle of the view, or as
/// near as its ends allow.
void scrollListToShow(engine::ScrollView* list, float y);

}  // namespace Tavrino
