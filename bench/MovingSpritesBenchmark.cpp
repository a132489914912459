// Frames per second of 1,000 sprites bouncing around a 960×540 window through the node tree,
// side by side with SDL's own testsprite2 doing the same on the same software renderer: how
// far a whole frame of ours (update, actions, tree walk, batching, present) is from SDL's demo.

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
#include <regex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/InstructionCount.h"
#include "bench/OffscreenStage.h"
#include "engine/base/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

namespace {

constexpr int WINDOW_WIDTH = 960;
constexpr int WINDOW_HEIGHT = 540;
constexpr int SPRITE_COUNT = 1000;
constexpr int DEFAULT_FRAMES = 2000;
constexpr int WARM_UP_FRAMES = 60;
constexpr float FRAME_SECONDS = 1.0f / 60;
/// testsprite2 reports every five seconds; this gives it three reports.
constexpr int DEFAULT_BASELINE_SECONDS = 16;
constexpr const char* TESTSPRITE_PATH = "/usr/libexec/installed-tests/SDL2/testsprite2";

/// Sprites that drift a whole pixel per frame on each axis they move along and bounce off
/// the window's edges, as testsprite2's do, so both draw the same pixel-aligned picture.
class BouncingSprites : public engine::Node {
public:
    static BouncingSprites* create(engine::Texture* texture, int count, engine::Size area) {
        return engine::createNode<BouncingSprites>(texture, count, area);
    }

    using Node::init;
    bool init(engine::Texture* texture, int count, engine::Size area) {
        area_ = area;
        std::minstd_rand random(20261222);
        std::uniform_int_distribution<int> step(-1, 1);
        for (int i = 0; i < count; ++i) {
            engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
            engine::Size size = sprite->getContentSize();
            std::uniform_int_distribution<int> across(0, static_cast<int>(area.width - size.width));
            std::uniform_int_distribution<int> up(0, static_cast<int>(area.height - size.height));
            sprite->setPosition(static_cast<float>(across(random)) + size.width / 2,
                                static_cast<float>(up(random)) + size.height / 2);
            engine::Vec2 velocity;
            while (velocity == engine::Vec2()) {
                velocity = engine::Vec2(static_cast<float>(step(random)), static_cast<float>(step(random)));
            }
            addChild(sprite);
            movers_.push_back({sprite, velocity});
        }
        scheduleUpdate();
        return true;
    }

    void update(float dt) override {
        // Steps of exactly one pixel at the benchmark's fixed frame time, which keeps the
        // sprites on whole pixels.
        const float frames = dt / FRAME_SECONDS;
        for (Mover& mover : movers_) {
            engine::Vec2 half(mover.sprite->getContentSize().width / 2, mover.sprite->getContentSize().height / 2);
            engine::Vec2 position = mover.sprite->getPosition() + mover.velocity * frames;
            if (position.x < half.x || position.x > area_.width - half.x) {
                mover.velocity.x = -mover.velocity.x;
                position.x = mover.sprite->getPositionX() + mover.velocity.x * frames;
            }
            if (position.y < half.y || position.y > area_.height - half.y) {
                mover.velocity.y = -mover.velocity.y;
                position.y = mover.sprite->getPositionY() + mover.velocity.y * frames;
            }
            mover.sprite->setPosition(position);
        }
    }

private:
    struct Mover {
        engine::Sprite* sprite;  ///< a child, owned by the tree
        engine::Vec2 velocity;   ///< pixels per frame
    };

    engine::Size area_;
    std::vector<Mover> movers_;
};

std::string iconPathBeside(const std::string& program) {
    return program.substr(0, program.find_last_of('/') + 1) + "icon.bmp";
}

bool isExecutable(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

/// testsprite2's icon with its corner colour keyed out, as testsprite2 draws it; a disc of the
/// same size when the icon is not there.
engine::RefPtr<engine::Texture> loadSpriteTexture(const std::string& iconPath) {
    SDL_Surface* surface = nullptr;
    if (SDL_Surface* icon = SDL_LoadBMP(iconPath.c_str())) {
        surface = SDL_ConvertSurfaceFormat(icon, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(icon);
    } else {
        std::printf("no %s (%s): our sprites are 32×32 discs instead\n", iconPath.c_str(), SDL_GetError());
    }
    if (surface) {
        SDL_SetColorKey(surface, SDL_TRUE, *static_cast<Uint32*>(surface->pixels));
    } else {
        surface = bench::makeDiscSurface(32, SDL_Color{255, 170, 60, 255});
    }
    engine::RefPtr<engine::Texture> texture = engine::Texture::createFromSurface(surface);
    SDL_FreeSurface(surface);
    if (!texture) throw std::runtime_error(std::string("Texture::createFromSurface: ") + SDL_GetError());
    return texture;
}

/// Our sprites bouncing in their window, ready for frames.
class OurSprites {
public:
    explicit OurSprites(const std::string& iconPath) : stage_(WINDOW_WIDTH, WINDOW_HEIGHT) {
        engine::Director& director = engine::Director::getInstance();
        engine::RefPtr<engine::Texture> texture = loadSpriteTexture(iconPath);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(BouncingSprites::create(texture.get(), SPRITE_COUNT, director.getVisibleSize()));
        director.runWithScene(scene);
        playFrames(WARM_UP_FRAMES);
    }

    void playFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Like any SDL program's loop, and like testsprite2's: events first, then the frame.
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
            }
            engine::Director::getInstance().drawFrame(FRAME_SECONDS);
            SDL_RenderPresent(stage_.getSdlRenderer());
        }
    }

    std::size_t getDrawCalls() const { return stage_.getRenderer().getFrameStats().drawCalls; }

private:
    bench::OffscreenStage stage_;
};

/// Runs testsprite2 for a while and returns the frame rates it logged ("N frames per second").
/// Its --iterations option stops the sprites rather than the program, so a timeout ends it.
std::vector<double> runTestsprite(const std::string& program, const std::string& extraOptions, int seconds) {
    std::string command = "timeout " + std::to_string(seconds) + " '" + program + "' --renderer software --geometry " +
                          std::to_string(WINDOW_WIDTH) + "x" + std::to_string(WINDOW_HEIGHT) + " " + extraOptions +
                          std::to_string(SPRITE_COUNT) + " '" + iconPathBeside(program) + "' 2>&1";
    std::FILE* output = popen(command.c_str(), "r");
    if (!output) throw std::runtime_error("cannot start " + program);
    std::vector<double> rates;
    const std::regex report(R"(([0-9.]+) frames per second)");
    char line[512];
    while (std::fgets(line, sizeof line, output)) {
        std::cmatch match;
        if (std::regex_search(line, match, report)) rates.push_back(std::stod(match[1].str()));
    }
    pclose(output);
    return rates;
}

/// testsprite2's mean frame time over the rates it reported, in microseconds; 0 for none.
double microsecondsPerFrame(const std::vector<double>& rates) {
    double sum = 0;
    for (double rate : rates) sum += rate;
    return rates.empty() ? 0 : 1e6 * static_cast<double>(rates.size()) / sum;
}

void printUsage() {
    std::printf("usage: moving_sprites_benchmark [--frames N] [--rounds N] [--baseline-seconds S] [--testsprite PATH]\n");
}

}  // namespace

int main(int argc, char** argv) {
    int frames = DEFAULT_FRAMES;
    int rounds = 1;
    int baselineSeconds = DEFAULT_BASELINE_SECONDS;
    std::string testsprite = TESTSPRITE_PATH;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        bool hasValue = i + 1 < argc;
        if (argument == "--frames" && hasValue) {
            frames = std::atoi(argv[++i]);
        } else if (argument == "--rounds" && hasValue) {
            rounds = std::atoi(argv[++i]);
        } else if (argument == "--baseline-seconds" && hasValue) {
            baselineSeconds = std::atoi(argv[++i]);
        } else if (argument == "--testsprite" && hasValue) {
            testsprite = argv[++i];
        } else {
            printUsage();
            return argument == "-h" || argument == "--help" ? 0 : 2;
        }
    }
    if (frames <= 0 || rounds <= 0 || baselineSeconds <= 0) {
        printUsage();
        return 2;
    }

    try {
        const bool counting = bench::InstructionCount::active();
        // Under callgrind testsprite2 would be timed beside a slowed-down program of ours.
        const bool withTestsprite = isExecutable(testsprite) && !counting;
        OurSprites ours(iconPathBeside(testsprite));
        std::printf("%d sprites of 32×32 moving in %d×%d, software renderer, offscreen; %zu draw calls per frame\n",
                    SPRITE_COUNT, WINDOW_WIDTH, WINDOW_HEIGHT, ours.getDrawCalls());
        if (counting) {
            std::printf("testsprite2 is not run while counting\n");
        } else if (!withTestsprite) {
            std::printf("testsprite2 not found at %s (Debian package libsdl2-tests): only our figure is reported\n",
                        testsprite.c_str());
        } else {
            std::printf("%d rounds in turns: our %d frames, then testsprite2 for %d s each way ...\n", rounds, frames,
                        baselineSeconds);
        }
        std::fflush(stdout);
        // testsprite2 logs its frame rate every five seconds; ours is timed over its frames.
        // The two ways testsprite2 draws, with its options.
        const std::pair<const char*, const char*> ways[] = {{"testsprite2 SDL_RenderCopy", ""},
                                                            {"testsprite2 rendergeometry", "--use-rendergeometry mode1 "}};
        std::vector<double> ourMicroseconds;
        std::vector<double> rates[2];
        std::uint64_t instructions = 0;
        for (int round = 0; round < (counting ? 1 : rounds); ++round) {
            const Uint64 start = SDL_GetPerformanceCounter();
            instructions += bench::InstructionCount::of([&] { ours.playFrames(frames); });
            const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                                   static_cast<double>(SDL_GetPerformanceFrequency());
            ourMicroseconds.push_back(seconds / frames * 1e6);
            if (!withTestsprite) continue;
            for (int way = 0; way < 2; ++way) {
                for (double rate : runTestsprite(testsprite, ways[way].second, baselineSeconds)) rates[way].push_back(rate);
            }
        }
        std::sort(ourMicroseconds.begin(), ourMicroseconds.end());
        const double oursUs = ourMicroseconds[ourMicroseconds.size() / 2];
        std::printf("ours: %.1f us per frame (%.1f fps, median of %zu rounds of %d frames)\n", oursUs, 1e6 / oursUs,
                    ourMicroseconds.size(), frames);
        for (int way = 0; way < 2; ++way) {
            // testsprite2 is another process: only our side is counted, and the two compared by times alone.
            if (instructions > 0) {
                std::printf("instructions, ours against %s: ours %.0f per frame, testsprite2 not counted (another "
                            "process: compared by times only)\n",
                            ways[way].first, static_cast<double>(instructions) / frames);
            }
            if (!withTestsprite) continue;
            const double theirs = microsecondsPerFrame(rates[way]);
            if (theirs == 0) {
                std::printf("%s reported no frame rate\n", ways[way].first);
                continue;
            }
            std::printf("times, ours against %s: ours %.1f us per frame, testsprite2 %.1f us per frame, "
                        "ours/testsprite2 %.3f (ours the median of %zu rounds, testsprite2 the mean of its %zu reports, "
                        "in turns)\n",
                        ways[way].first, oursUs, theirs, oursUs / theirs, ourMicroseconds.size(), rates[way].size());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "moving_sprites_benchmark: %s\n", error.what());
        return 1;
    }
    return 0;
}
