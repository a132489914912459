#pragma once

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <stdexcept>
#include <string>

namespace bench {

namespace tiling {

/// Moves every point of a level object, however deep: its place, a spider's two turning
/// points, whatever else carries an "x" and a "y".
inline void movePoints(rapidjson::Value& value, int dx, int dy) {
    if (value.IsArray()) {
        for (auto& element : value.GetArray()) movePoints(element, dx, dy);
        return;
    }
    if (!value.IsObject()) return;
    auto x = value.FindMember("x");
    auto y = value.FindMember("y");
    if (x != value.MemberEnd() && y != value.MemberEnd() && x->value.IsNumber() && y->value.IsNumber()) {
        // Whole numbers stay whole: the spawn cell must be one.
        auto move = [](rapidjson::Value& coordinate, int by) {
            if (coordinate.IsInt()) {
                coordinate.SetInt(coordinate.GetInt() + by);
            } else {
                coordinate.SetDouble(coordinate.GetDouble() + by);
            }
        };
        move(x->value, dx);
        move(y->value, dy);
    }
    for (auto& member : value.GetObject()) movePoints(member.value, dx, dy);
}

}  // namespace tiling

/// The level text of `text` laid out `across` × `down` times side by side: the block grid
/// repeated, and every listener, entity and area once per copy at its place in that copy.
/// The ball starts in the bottom-left copy where it started in the original (y counts down
/// from the top), so its view meets the same two level edges as before and shows the same
/// content.
inline std::string tiledLevelJson(const std::string& text, int across, int down) {
    rapidjson::Document level;
    level.Parse(text.c_str(), text.size());
    if (level.HasParseError() || !level.IsObject()) throw std::runtime_error("the level to tile is not a JSON object");
    auto& allocator = level.GetAllocator();
    const int width = level["size"]["width"].GetInt();
    const int height = level["size"]["height"].GetInt();
    level["size"]["width"].SetInt(width * across);
    level["size"]["height"].SetInt(height * down);

    rapidjson::Value& rows = level["blocks"];
    rapidjson::Value tiledRows(rapidjson::kArrayType);
    for (int copyDown = 0; copyDown < down; ++copyDown) {
        for (auto& row : rows.GetArray()) {
            rapidjson::Value tiledRow(rapidjson::kArrayType);
            for (int copyAcross = 0; copyAcross < across; ++copyAcross) {
                for (auto& cell : row.GetArray()) tiledRow.PushBack(rapidjson::Value(cell, allocator), allocator);
            }
            tiledRows.PushBack(tiledRow, allocator);
        }
    }
    rows = tiledRows;

    for (const char* kind : {"listeners", "entities", "areas"}) {
        auto found = level.FindMember(kind);
        if (found == level.MemberEnd() || !found->value.IsArray()) continue;
        rapidjson::Value copies(rapidjson::kArrayType);
        for (int copyDown = 0; copyDown < down; ++copyDown) {
            for (int copyAcross = 0; copyAcross < across; ++copyAcross) {
                for (auto& object : found->value.GetArray()) {
                    rapidjson::Value copy(object, allocator);
                    tiling::movePoints(copy, copyAcross * width, copyDown * height);
                    copies.PushBack(copy, allocator);
                }
            }
        }
        found->value = copies;
    }
    tiling::movePoints(level["spawnInfo"], 0, (down - 1) * height);

    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    level.Accept(writer);
    return buffer.GetString();
}

}  // namespace bench
