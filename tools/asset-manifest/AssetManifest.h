#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace Tavrino {

/// The list of every image, sprite sheet and frame the game reads (assets/manifest/assets.txt;
/// its header describes the format). The asset tools and the asset tests read it through this
/// header only, so they always agree on what the game expects.
struct AssetManifest {
    /// A picture, or a sprite sheet's property list, at one or more resolutions. `path` holds
    /// "{res}" when there is more than one; a single-resolution entry has the resolution ".".
    struct Entry {
        std::string path;
        std::vector<std::string> resolutions;
        /// The path loaded at `resolution` ("." and "{res}" become nothing).
        std::string at(const std::string& resolution) const {
            std::string resolved = path;
            auto mark = resolved.find("{res}");
            if (mark != std::string::npos) resolved.replace(mark, 5, resolution == "." ? "" : resolution);
            return resolved;
        }
    };
    struct Sheet : Entry {
        std::string id;
        std::vector<std::string> frames;  ///< in the list's order
    };

    std::vector<Entry> images;
    std::vector<Sheet> sheets;
    std::vector<std::string> files;

    /// How many times its base drawing size a resolution is rendered at; 0 for an unknown one.
    static int zoomOf(const std::string& resolution) {
        if (resolution == "." || resolution == "1x") return 1;
        if (resolution == "2x" || resolution == "@2x") return 2;
        if (resolution == "3x") return 3;
        if (resolution == "4x") return 4;
        return 0;
    }

    /// Where the drawing of a listed path lives under assets/: "{res}" (and a folder separator
    /// after it) drops out, a picture's ".png" becomes ".svg" and a sheet's ".plist" goes, naming
    /// the folder of its frames' drawings. "graphics/sand/ui/{res}/sun.png" is drawn in
    /// "graphics/sand/ui/sun.svg"; "graphics/sand/{res}/sprites.plist" in "graphics/sand/sprites/".
    static std::string drawingOf(std::string path) {
        for (const char* mark : {"{res}/", "{res}"})
            if (auto at = path.find(mark); at != std::string::npos) path.erase(at, std::string(mark).size());
        if (path.ends_with(".png")) return path.substr(0, path.size() - 4) + ".svg";
        if (path.ends_with(".plist")) return path.substr(0, path.size() - 6);
        return path;
    }

    const Sheet* findSheet(const std::string& id) const {
        auto found = std::find_if(sheets.begin(), sheets.end(), [&](const Sheet& s) { return s.id == id; });
        return found == sheets.end() ? nullptr : &*found;
    }

    /// The list in `file`; fails naming the file, the line and the fault
    /// ("assets.txt:12: frame of the unlisted sheet \"ui\"").
    static engine::Result<AssetManifest> fromFile(const std::string& file) {
        std::ifstream in(file);
        if (!in) return engine::fail(file + ": cannot read the asset list");
        AssetManifest manifest;
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            auto fail = [&](const std::string& fault) {
                return engine::fail(fmt::format("{}:{}: {}", file, number, fault));
            };
            if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
            std::istringstream words(line);
            std::vector<std::string> fields;
            for (std::string word; words >> word;) fields.push_back(word);
            if (fields.empty()) continue;
            const std::string& kind = fields[0];
            if (kind == "image" || kind == "sheet") {
                std::size_t first = kind == "image" ? 1 : 2;
                if (fields.size() <= first) return fail(kind + " without a path");
                Entry entry{fields[first], {fields.begin() + static_cast<std::ptrdiff_t>(first) + 1, fields.end()}};
                bool hasMark = entry.path.find("{res}") != std::string::npos;
                if (entry.resolutions.empty()) entry.resolutions.push_back(".");
                if (hasMark != (entry.resolutions.size() > 1 || entry.resolutions[0] != "."))
                    return fail("a path has {res} exactly when resolutions follow it");
                for (const auto& resolution : entry.resolutions)
                    if (zoomOf(resolution) == 0) return fail("unknown resolution \"" + resolution + "\"");
                if (kind == "image") {
                    manifest.images.push_back(std::move(entry));
                } else {
                    if (manifest.findSheet(fields[1])) return fail("sheet \"" + fields[1] + "\" listed twice");
                    Sheet sheet;
                    static_cast<Entry&>(sheet) = std::move(entry);
                    sheet.id = fields[1];
                    manifest.sheets.push_back(std::move(sheet));
                }
            } else if (kind == "frame") {
                if (fields.size() != 3) return fail("a frame line is: frame <sheet> <name>");
                auto sheet = std::find_if(manifest.sheets.begin(), manifest.sheets.end(),
                                          [&](const Sheet& s) { return s.id == fields[1]; });
                if (sheet == manifest.sheets.end()) return fail("frame of the unlisted sheet \"" + fields[1] + "\"");
                if (std::find(sheet->frames.begin(), sheet->frames.end(), fields[2]) != sheet->frames.end())
                    return fail("frame \"" + fields[2] + "\" listed twice");
                sheet->frames.push_back(fields[2]);
            } else if (kind == "file") {
                if (fields.size() != 2) return fail("a file line is: file <path>");
                manifest.files.push_back(fields[1]);
            } else {
                return fail("unknown kind \"" + kind + "\"");
            }
        }
        return manifest;
    }
};

}  // namespace Tavrino
