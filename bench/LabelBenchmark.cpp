// What a score label whose number changes every frame costs against the same label with a
// fixed text. Both paths draw and present a frame; the changing one sets a new number first,
// so the ratio of their frames' instructions is the price of a new text: decoding, layout and
// glyph quads, with every glyph already in the shared atlas and no texture made.

#include <SDL.h>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "bench/OffscreenStage.h"
#include "bench/TakingTurns.h"
#include "engine/base/Director.h"
#include "engine/scene/GlyphAtlas.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

namespace {

// A strip the size of the label, so that the frame is mostly the label's own work rather than
// clearing and presenting a large window.
constexpr int SURFACE_WIDTH = 480;
constexpr int SURFACE_HEIGHT = 96;
constexpr float FONT_SIZE = 60;
constexpr float FRAME_SECONDS = 1.0f / 60;
constexpr double RATIO_GOAL = 1.5;
const std::string PREFIX = "Счёт: ";
/// Six digits every frame, so both paths draw as many glyphs.
constexpr int FIRST_NUMBER = 100000;
constexpr int NUMBERS = 900000;

/// The window and a running scene with the HUD's score label: outline, shadow and all.
class Fixture {
public:
    Fixture() : stage_(SURFACE_WIDTH, SURFACE_HEIGHT) {
        engine::Scene* scene = engine::Scene::create();
        label_ =
            engine::Label::createWithTTF(PREFIX + std::to_string(FIRST_NUMBER), "fonts/Neris-Black.otf", FONT_SIZE);
        if (!label_->hasFont()) throw std::runtime_error("fonts/Neris-Black.otf is missing beside the program");
        label_->setTextColor(engine::Color4B(255, 223, 0, 255));
        label_->enableOutline(engine::Color4B(149, 30, 2, 255), 3);
        label_->enableShadow(engine::Color4B(51, 51, 51, 255), engine::Size(0, -3));
        label_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label_->setPosition(SURFACE_WIDTH / 2.0f, SURFACE_HEIGHT / 2.0f);
        scene->addChild(label_);
        engine::Director::getInstance().runWithScene(scene);
    }

    SDL_Renderer* getSdlRenderer() const { return stage_.getSdlRenderer(); }
    engine::Label& getLabel() const { return *label_; }

private:
    bench::OffscreenStage stage_;
    engine::Label* label_ = nullptr;
};

void drawFrame(SDL_Renderer* sdlRenderer) {
    engine::Director::getInstance().drawFrame(FRAME_SECONDS);
    SDL_RenderPresent(sdlRenderer);
}

void drawFrameWithNumber(const Fixture& fixture, int number) {
    fixture.getLabel().setString(PREFIX + std::to_string(FIRST_NUMBER + number % NUMBERS));
    drawFrame(fixture.getSdlRenderer());
}

}  // namespace

int main(int argc, char** argv) {
    const bench::TurnOptions options = bench::TurnOptions::parse(argc, argv, "label_benchmark", 5, 200);
    try {
        Fixture fixture;
        // Every digit is drawn into the atlas first, as the first frames of a game do.
        for (int digit = 0; digit < 10; ++digit) drawFrameWithNumber(fixture, digit * 111111);
        engine::GlyphAtlas& atlas = engine::GlyphAtlas::getInstance();
        const auto pages = atlas.getPagesCreated();
        const auto glyphs = atlas.getGlyphsRasterised();

        int number = 0;
        bench::TakingTurns turns("frame", options);
        turns.add("changing", [&](int frames) {
            for (int i = 0; i < frames; ++i) drawFrameWithNumber(fixture, number++);
        });
        // The same six digits every frame: the changing side's last number.
        turns.add("fixed", [&](int frames) {
            for (int i = 0; i < frames; ++i) drawFrame(fixture.getSdlRenderer());
        });
        turns.run();
        std::printf("pages made %zu and glyphs drawn %zu while measuring (0 and 0: every glyph came from the atlas)\n",
                    static_cast<std::size_t>(atlas.getPagesCreated() - pages),
                    static_cast<std::size_t>(atlas.getGlyphsRasterised() - glyphs));
        turns.compare("score label", "changing", "fixed", RATIO_GOAL);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "label_benchmark: %s\n", error.what());
        return 1;
    }
    return 0;
}
