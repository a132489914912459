/*
 * Builds the level's JSON text directly with fmt, without a JSON library. levelJsonFor writes the
 * size and the spawn, then four arrays in a fixed order. It formats each listener, spider, water
 * area and row of blocks as one string and hands the list to joined, which adds indents, commas
 * and line ends.
 */
#include "tools/level-compiler/LevelJson.h"

#include <fmt/format.h>

namespace Tavrino {

namespace {

// fmt prints a doubled brace as a single one, so point(0.5, 1.5) gives {"x": 0.5, "y": 1.5}.
std::string point(double x, double y) { return fmt::format("{{\"x\": {}, \"y\": {}}}", x, y); }

// JSON allows no comma after the last element, so that one ends with a newline alone. An empty
// list gives empty text, and the brackets around it still form a valid array.
std::string joined(const std::vector<std::string>& items, const char* indent) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += indent + items[i] + (i + 1 < items.size() ? ",\n" : "\n");
    }
    return text;
}

}  // namespace

std::string levelJsonFor(const LevelSource& level) {
    std::string text = "{\n";
    text += fmt::format("  \"size\": {{\"width\": {}, \"height\": {}}},\n", level.width, level.height);
    text += fmt::format("  \"spawnInfo\": {{\"position\": {{\"x\": {}, \"y\": {}}}, \"type\": \"{}\"}},\n", level.spawnX,
                        level.spawnY, level.bigBall ? "big" : "small");
    std::vector<std::string> listeners;
    for (const LevelSource::Listener& listener : level.listeners) {
        // The object stays open until the brace added at the end, so direction and size can be
        // left out when they are empty.
        std::string item = fmt::format("{{\"type\": \"{}\", \"position\": {}", listener.type, point(listener.x, listener.y));
        if (!listener.direction.empty()) item += fmt::format(", \"direction\": \"{}\"", listener.direction);
        if (!listener.size.empty()) item += fmt::format(", \"size\": \"{}\"", listener.size);
        listeners.push_back(item + "}");
    }
    text += "  \"listeners\": [\n" + joined(listeners, "    ") + "  ],\n";
    std::vector<std::string> entities;
    for (const LevelSource::Spider& spider : level.spiders) {
        entities.push_back(fmt::format("{{\"position\": {}, \"first\": {}, \"second\": {}, \"direction\": \"{}\", \"speed\": {}}}",
                                       point(spider.x, spider.y), point(spider.firstX, spider.firstY),
                                       point(spider.secondX, spider.secondY), spider.direction, spider.speed));
    }
    text += "  \"entities\": [\n" + joined(entities, "    ") + "  ],\n";
    std::vector<std::string> areas;
    for (const LevelSource::Water& water : level.waters) {
        // fmt prints a bool as true or false, which JSON uses too.
        areas.push_back(fmt::format("{{\"position\": {}, \"width\": {}, \"height\": {}, \"hermetic\": {}}}",
                                    point(water.x, water.y), water.width, water.height, water.hermetic));
    }
    text += "  \"areas\": [\n" + joined(areas, "    ") + "  ],\n";
    std::vector<std::string> rows;
    for (const std::vector<int>& row : level.blocks) rows.push_back(fmt::format("[{}]", fmt::join(row, ",")));
    text += "  \"blocks\": [\n" + joined(rows, "    ") + "  ]\n}\n";
    return text;
}

}  // namespace Tavrino
