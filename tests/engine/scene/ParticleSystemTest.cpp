/*
 * Exercises particle emitters from their description files through simulation to drawn pixels. The
 * first tests write edited copies of one fixture into a temporary asset root and check the parsed
 * description or the exact error text. The next ones build a system in code through makeSystem and
 * advance it by hand with step, so counts and positions follow from rate, life and frame length
 * alone. The last group puts systems in a scene and lets the Director advance them, which brings
 * in removal from the parent, batching and blending. The asset root and the verbose flag are
 * global, so the tests that change them put them back.
 */
#include "engine/scene/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../support/ReferenceImage.h"
#include "../support/PixelStage.h"
#include "engine/base/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/TestFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace engine::testing;
using Color = ParticleEmitterDescription::Color;

// Reads a fixture from the source tree's fixture folder, not from the asset root, so it works
// whatever root a test has set. A file that can't be opened gives an empty string, which shows up
// later as a failed parse or a failed search.
std::string readFixture(const std::string& name) {
    std::ifstream in(fs::path(TAVRINO_FIXTURE_DIR) / "particles" / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// An asset root in a temporary folder holding emitter files in "particles/".
class ParticleFileTest : public ::testing::Test {
protected:
    // The old root is saved before the new one replaces it. Emitter paths in these tests are
    // therefore relative to the temporary folder, as in "particles/ember.plist".
    void SetUp() override {
        fs::create_directories(root_ / "particles");
        previousRoot_ = FileUtils::getInstance().getAssetRoot();
        FileUtils::getInstance().setAssetRoot(root_.path().string());
    }
    // GoogleTest runs this even after a failed ASSERT in the test body, so a failure here doesn't
    // leave later tests reading from the temporary folder.
    void TearDown() override {
        FileUtils::getInstance().setAssetRoot(previousRoot_);
    }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // can be read straight away. Writing a name again replaces its content.
    void write(const std::string& name, const std::string& text) { std::ofstream(root_ / "particles" / name) << text; }

    Tavrino::testing::TestFolder root_{"tavrino-particles"};
    std::string previousRoot_;
};

TEST_F(ParticleFileTest, ReadsEveryKeyOfAnEmitterFile) {
    write("ember.plist", readFixture("ember.plist"));
    const Result<ParticleEmitterDescription> d = ParticleEmitterDescription::fromFile("particles/ember.plist");
    // Must be fatal: the lines below reach into the description, which exists only if parsing
    // succeeded.
    ASSERT_TRUE(d) << d.error();
    EXPECT_EQ(d->maxParticles, 80);
    EXPECT_EQ(d->duration, ParticleEmitterDescription::DURATION_FOREVER);
    EXPECT_FLOAT_EQ(d->life, 0.7f);
    EXPECT_FLOAT_EQ(d->lifeVariance, 0.2f);
    EXPECT_FLOAT_EQ(d->emissionRate, 110);
    EXPECT_FLOAT_EQ(d->angle, 90);
    EXPECT_FLOAT_EQ(d->angleVariance, 12);
    EXPECT_FLOAT_EQ(d->speed, 100);
    EXPECT_FLOAT_EQ(d->speedVariance, 25);
    EXPECT_EQ(d->gravity, Vec2(0, 60));
    EXPECT_FLOAT_EQ(d->radialAcceleration, -10);
    EXPECT_FLOAT_EQ(d->radialAccelerationVariance, 0) << "absent: 0";
    EXPECT_FLOAT_EQ(d->tangentialAcceleration, 0) << "an integer is a number too";
    EXPECT_FLOAT_EQ(d->startSize, 30);
    EXPECT_FLOAT_EQ(d->startSizeVariance, 8);
    EXPECT_FLOAT_EQ(d->endSize, 8);
    EXPECT_EQ(d->startColor, (Color{1, 0.55f, 0.15f, 0.9f}));
    EXPECT_EQ(d->startColorVariance, (Color{0, 0.1f, 0.05f, 0.1f}));
    EXPECT_EQ(d->endColor, (Color{0.8f, 0.1f, 0.05f, 0}));
    EXPECT_EQ(d->endColorVariance, Color{}) << "absent: 0";
    EXPECT_EQ(d->blend, BlendMode::ADDITIVE);
    EXPECT_EQ(d->positionVariance, Vec2(8, 2));

    // The same file through the node's own factory. The total of 80 shows that the description's
    // values reach the system.
    ParticleSystem* system = ParticleSystem::create("particles/ember.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 80);
    EXPECT_TRUE(system->isActive()) << "emits from the start";
}

TEST_F(ParticleFileTest, RejectsAMalformedFileNamingTheFault) {
    // Each edited case differs from this valid file in one place, so the error it gives can only
    // come from that place.
    const std::string good = readFixture("ember.plist");
    // Replaces the first occurrence only, so the searched text must first appear at the spot
    // meant: "<real>0.9</real>" has to be the start colour's alpha. If the fixture no longer holds
    // the text, the test fails with the text named and the case goes on with the unedited file.
    auto edited = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << "the fixture lacks " << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // The line break and the four spaces are part of the match, so reindenting the fixture breaks
    // these searches.
    const std::string life = "<key>life</key>\n    <real>0.7</real>\n";
    const std::string max = "<key>maxParticles</key>\n    <integer>80</integer>";
    struct Case {
        const char* name;
        std::string text;
        std::string error;
    };
    // Expected errors leave out the path, which the loop puts in front. The array-gravity edit
    // gives the original dictionary a new key, "unused", so the file stays well-formed and only
    // the type of "gravity" is wrong. The empty dictionary lacks "life" as well, yet the error
    // names "maxParticles": one fault is reported, not a list.
    const Case cases[] = {
        {"no-life.plist", edited(life, ""), "no \"life\""},
        {"text-speed.plist", edited("<key>speed</key>\n    <real>100</real>", "<key>speed</key><string>fast</string>"), "\"speed\" is a string, not a number"},
        {"negative-max.plist", edited(max, "<key>maxParticles</key><integer>-5</integer>"),
         "\"maxParticles\" is -5, not from 1 to 10000"},
        {"huge-max.plist", edited(max, "<key>maxParticles</key><integer>1000000</integer>"),
         "\"maxParticles\" is 1000000, not from 1 to 10000"},
        {"real-max.plist", edited(max, "<key>maxParticles</key><real>80</real>"),
         "\"maxParticles\" is a real, not an integer"},
        {"zero-life.plist", edited(life, "<key>life</key><real>0</real>"), "\"life\" is 0, not above 0"},
        {"no-alpha.plist", edited("<real>0.9</real>", ""), "\"startColor\" has no \"a\""},
        {"text-channel.plist", edited("<real>0.55</real>", "<string>half</string>"),
         "\"startColor.g\" is a string, not a number"},
        {"array-gravity.plist", edited("<key>gravity</key>\n    <dict>", "<key>gravity</key><array/><key>unused</key><dict>"),
         "\"gravity\" is an array, not a dictionary"},
        {"odd-blend.plist", edited("<string>additive</string>", "<string>screen</string>"),
         "\"blend\" is neither \"additive\" nor \"normal\""},
        {"short-duration.plist", edited("<real>-1</real>", "<real>-2</real>"),
         "\"duration\" is -2, neither -1 (for ever) nor 0 or more"},
        {"empty.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>", "no \"maxParticles\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.name, c.text);
        const std::string path = std::string("particles/") + c.name;
        const Result<ParticleEmitterDescription> d = ParticleEmitterDescription::fromFile(path);
        EXPECT_FALSE(d);
        // Compared whole, so rewording a parser message means changing the table too.
        EXPECT_EQ(d.error(), path + ": " + c.error);
        // The factory answers a bad file with null, where fromFile gives a reason.
        EXPECT_EQ(ParticleSystem::create(path), nullptr);
    }

    write("garbage.plist", "flames, lots of them");
    const Result<ParticleEmitterDescription> garbage = ParticleEmitterDescription::fromFile("particles/garbage.plist");
    EXPECT_FALSE(garbage);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // error begins with the path. The rest of the message is left open because it depends on how
    // the text fails to parse.
    EXPECT_EQ(garbage.error().rfind("particles/garbage.plist: ", 0), 0u) << garbage.error();
    const Result<ParticleEmitterDescription> absent = ParticleEmitterDescription::fromFile("particles/absent.plist");
    EXPECT_FALSE(absent);
    EXPECT_EQ(absent.error(), "particles/absent.plist: missing file");
}

TEST_F(ParticleFileTest, NamesARejectedFileOnceUnderVerbose) {
    write("bad.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>");
    // Verbose goes on before the capture and off after it. The checks in between are not fatal, so
    // the line that turns it off is reached even when they fail.
    Log::setVerbose(true);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ParticleSystem::create("particles/bad.plist"), nullptr);
    EXPECT_EQ(ParticleSystem::create("particles/bad.plist"), nullptr);
    const std::string said = ::testing::internal::GetCapturedStderr();
    Log::setVerbose(false);
    // Two attempts, one line: the exact comparison fails if the second create repeats the message
    // or if anything else is written to stderr.
    EXPECT_EQ(said, "PARTICLES: particles/bad.plist: no \"maxParticles\"\n");
}

/// A system of one description, stepped by hand at 60 frames a second.
ParticleSystem* makeSystem(int total, float life, float rate) {
    // Returned as a plain pointer: the caller puts it in a RefPtr or adds it to a scene to keep
    // it. Settings not passed here keep their defaults, and tests change them before the first
    // update so that the first particle already has them.
    ParticleSystem* system = ParticleSystem::createWithTotalParticles(total);
    system->setLife(life);
    system->setEmissionRate(rate);
    return system;
}

// Calls update directly, without a Director or a scene. Time is frames × dt, so 45 frames at the
// default step are 0.75 s.
void step(ParticleSystem* system, int frames, float dt = 1.0f / 60) {
    for (int i = 0; i < frames; ++i) system->update(dt);
}

TEST(ParticleSystem, GivesTheSameParticlesForTheSameSeedAndOthersForAnother) {
    // Gives several properties a variance so that the seed has much to influence. A random draw
    // that ignored the seed would make two runs with seed 7 differ.
    auto run = [](std::uint32_t seed) {
        RefPtr<ParticleSystem> system = makeSystem(50, 1, 40);
        system->setAngle(90, 45);
        system->setSpeed(50, 20);
        system->setGravity(Vec2(0, -30));
        system->setTangentialAcceleration(5, 5);
        system->setPositionVariance(Vec2(5, 5));
        system->setRandomSeed(seed);
        step(system.get(), 45);
        std::vector<Vec2> positions;
        for (const auto& p : system->getParticles()) positions.push_back(p.position);
        return positions;
    };
    const std::vector<Vec2> first = run(7);
    // 0.75 s at 40 a second is 30 particles, and with a life of 1 s none has died yet. The
    // positions below are compared exactly, without a tolerance.
    ASSERT_EQ(first.size(), 30u);
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);

    // Restarting with the seed again repeats the run too.
    RefPtr<ParticleSystem> system = makeSystem(50, 1, 40);
    system->setAngle(90, 45);
    // These 10 frames make the system differ from a new one before the reset. They amount to 6.67
    // particles at 40 a second; if the fraction survived the reset, the 20 frames after it would
    // give about 14 particles instead of 13, and the counts below would not match.
    step(system.get(), 10);
    system->resetSystem();
    EXPECT_EQ(system->getParticleCount(), 0u);
    // Seeded after the reset, so both systems start the 20 frames from the same point of the
    // random sequence.
    system->setRandomSeed(3);
    step(system.get(), 20);
    RefPtr<ParticleSystem> fresh = makeSystem(50, 1, 40);
    fresh->setAngle(90, 45);
    fresh->setRandomSeed(3);
    step(fresh.get(), 20);
    // Fatal because the loop indexes both lists with one counter.
    ASSERT_EQ(system->getParticleCount(), fresh->getParticleCount());
    for (std::size_t i = 0; i < fresh->getParticleCount(); ++i) {
        EXPECT_EQ(system->getParticles()[i].position, fresh->getParticles()[i].position);
    }
}

TEST(ParticleSystem, NeverHoldsMoreThanItsTotalAndKeepsThePoolFullByDefault) {
    struct Case {
        const char* name;
        int total;
        float life, rate;
        std::size_t after60Frames;
    };
    // Over the one second simulated, 1000 particles are asked of a pool of 20, which caps them. At
    // 30 a second and a life of 2 s, 30 are born and none dies. With no rate, 60 / 0.5 gives 120 a
    // second, so the pool is full after 30 frames and is then kept full as particles die.
    const Case cases[] = {
        {"a rate far above what the pool holds", 20, 5, 1000, 20},
        {"a steady rate", 100, 2, 30, 30},
        {"no rate: total / life, so the pool fills in one life", 60, 0.5f, 0, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<ParticleSystem> system = makeSystem(c.total, c.life, c.rate);
        for (int frame = 0; frame < 60; ++frame) {
            system->update(1.0f / 60);
            // Checked after each update, not just at the end, so a brief overshoot is caught too.
            ASSERT_LE(system->getParticleCount(), static_cast<std::size_t>(c.total)) << "frame " << frame;
        }
        // Counting a second of 1/60 steps in floats may lose the very last particle.
        EXPECT_NEAR(static_cast<double>(system->getParticleCount()), static_cast<double>(c.after60Frames), 1.0);
    }
    // Half a second at 1000 a second asks for 500 particles, far more than the new total. The
    // count is read with no update in between, so the surplus has to go inside setTotalParticles
    // itself.
    RefPtr<ParticleSystem> system = makeSystem(500, 10, 1000);
    step(system.get(), 30);
    system->setTotalParticles(40);
    EXPECT_EQ(system->getParticleCount(), 40u) << "lowering the total drops the particles beyond it";
}

TEST(ParticleSystem, MovesAndChangesEachParticleOverItsLife) {
    // A pool of one with a high rate: the first 0.01 s already calls for 10 particles, so one is
    // sure to be born, and a dead one is replaced at once. Index 0 can then be read after any
    // update.
    RefPtr<ParticleSystem> system = makeSystem(1, 1, 1000);
    system->setAngle(0);
    system->setSpeed(10);
    system->setGravity(Vec2(0, -20));
    system->setStartSize(10);
    system->setEndSize(30);
    system->setStartColor({1, 0, 0, 1});
    system->setEndColor({0, 0, 1, 0});
    system->update(0.01f);
    ASSERT_EQ(system->getParticleCount(), 1u);
    // A particle is not moved in the update that creates it, so the 50 steps below are exactly its
    // first 0.5 s.
    EXPECT_EQ(system->getParticles()[0].position, Vec2()) << "born at the origin";
    step(system.get(), 50, 0.01f);
    const auto& p = system->getParticles()[0];
    // Half a second of speed 10 to the right under gravity -20: (5, -2.5), within the stepping's error.
    EXPECT_NEAR(p.position.x, 5, 1e-3);
    // The tolerance is wide because the result depends on the order of the sums: adding gravity to
    // the speed before moving gives -2.55 after 50 steps, moving first gives -2.45. Size and
    // colour are straight blends, halfway at 0.5 s, hence the tighter limits.
    EXPECT_NEAR(p.position.y, -2.5f, 0.1);
    EXPECT_NEAR(p.size, 20, 1e-3);
    EXPECT_NEAR(p.color.r, 0.5f, 1e-3);
    EXPECT_NEAR(p.color.b, 0.5f, 1e-3);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3);
    // Brings the total to 101 steps, or 1.01 s, just past the life of 1 s. The old particle would
    // be near x = 10, while a new one moves 0.1 a step, so the limit of 0.2 tells them apart.
    step(system.get(), 51, 0.01f);
    EXPECT_EQ(system->getParticleCount(), 1u) << "a new particle takes the place of the one whose life ended";
    EXPECT_NEAR(system->getParticles()[0].position.x, 0, 0.2) << "the new one";

    RefPtr<ParticleSystem> steady = makeSystem(1, 1, 1000);
    steady->setStartSize(12, 4);
    steady->setEndSize(ParticleEmitterDescription::SAME_AS_START_SIZE);
    steady->update(0.01f);
    // The variance of 4 makes the start size random, so it is read from the particle instead of
    // assumed to be 12. The exact comparison below holds only if the end size copies this drawn
    // value and not the plain 12.
    const float start = steady->getParticles()[0].size;
    step(steady.get(), 50, 0.01f);
    EXPECT_EQ(steady->getParticles()[0].size, start) << "an end size of -1 keeps the start size";
}

TEST(ParticleSystem, PushesParticlesOutwardsAndTurnsThemCounterClockwise) {
    for (float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side > 0 ? "right of the origin" : "left of the origin");
        // Born on the x axis at ±(10 to 20), at rest; try seeds until one lands on this side.
        RefPtr<ParticleSystem> system;
        // The null check comes first because there is no system on the first pass. Each try builds
        // a new system with the next seed and stops when the particle is at least 1 to the wanted
        // side, far enough from the origin for a clear outward direction. Seeds are tried in order
        // from 1, so each run of the test settles on the same one.
        for (std::uint32_t seed = 1; !system || system->getParticles()[0].position.x * side < 1; ++seed) {
            system = makeSystem(1, 10, 1000);
            system->setPositionVariance(Vec2(20, 0));
            system->setRadialAcceleration(100);
            system->setTangentialAcceleration(50);
            system->setRandomSeed(seed);
            system->update(0.01f);
        }
        const Vec2 born = system->getParticles()[0].position;
        step(system.get(), 10, 0.01f);
        const Vec2 now = system->getParticles()[0].position;
        EXPECT_GT(std::abs(now.x), std::abs(born.x)) << "pushed away from the origin";
        // Counter-clockwise means up on the right of the origin and down on the left; multiplying
        // by side turns both into a positive number.
        EXPECT_GT(now.y * side, 0) << "turned counter-clockwise about the origin";
    }
}

class ParticleStageTest : public PixelStage {
protected:
    // Goes through the Director, so time passes for the whole scene and finished systems can be
    // taken out of it, which a direct update of one system would not show.
    static void runFrame() { Director::getInstance().drawFrame(1.0f / 60); }
};

TEST_F(ParticleStageTest, StopsEmittingAfterItsDurationAndLeavesItsParentWhenTheLastParticleDies) {
    ParticleSystem* watched = makeSystem(100, 0.2f, 50);
    // Keeps the system alive after the scene lets go of it, so its parent and count can still be
    // read. The unwatched one has no such reference and must not be touched once the frames have
    // run.
    RefPtr<ParticleSystem> keep = watched;
    ParticleSystem* unwatched = makeSystem(100, 0.2f, 50);  // held by the scene alone
    ParticleSystem* staying = makeSystem(100, 0.2f, 50);
    for (ParticleSystem* system : {watched, unwatched, staying}) {
        system->setDuration(0.5f);
        system->setAutoRemoveOnFinish(system != staying);
        scene_->addChild(system);
    }

    int frame = 0;
    // The cap of 100 ends the loop if the system never stops; the frame count is then far from 30
    // and the test fails instead of hanging.
    for (; watched->isActive() && frame < 100; ++frame) runFrame();
    EXPECT_NEAR(frame, 30, 1) << "half a second of frames";
    const std::size_t alive = watched->getParticleCount();
    EXPECT_GT(alive, 0u) << "the particles outlive the emission";
    // This frame is not added to the counter. A life of 0.2 s is 12 frames, so the limit of 14
    // below leaves a little room for rounding.
    runFrame();
    EXPECT_LE(watched->getParticleCount(), alive) << "no new ones";

    const int stoppedAt = frame;
    for (; watched->getParent() && frame < 200; ++frame) runFrame();
    EXPECT_EQ(watched->getParent(), nullptr);
    EXPECT_EQ(watched->getParticleCount(), 0u);
    EXPECT_LE(frame - stoppedAt, 14) << "gone once the last particle's 0.2 s are over";
    // Fatal because the next line reads the first child.
    ASSERT_EQ(scene_->getChildrenCount(), 1u) << "the unwatched system has gone too";
    EXPECT_EQ(scene_->getChildren()[0], staying) << "without auto-removal a finished system stays";
    EXPECT_FALSE(staying->isActive());
}

TEST_F(ParticleStageTest, DrawsParticlesInItsOwnSpaceTintedByTheNodesOpacity) {
    auto addSquare = [&](Vec2 position, float alpha) {
        // A life of 100 s and equal start and end colours keep the one particle practically
        // unchanged while the test draws, and the high rate has it born in the first frame.
        ParticleSystem* system = makeSystem(1, 100, 1000);
        system->setStartSize(20);
        system->setStartColor({1, 1, 1, alpha});
        system->setEndColor({1, 1, 1, alpha});
        system->setPosition(position);
        scene_->addChild(system);
        return system;
    };
    ParticleSystem* square = addSquare(Vec2(50, 50), 1);
    ParticleSystem* faint = addSquare(Vec2(150, 30), 0.5f);
    runFrame();
    EXPECT_EQ(sceneColor(50, 50), WHITE);
    // The square spans 40 to 60 on each axis. Its first pixel is covered and pixel 60 is just
    // outside. Two squares of two triangles each make the 4 counted below.
    EXPECT_EQ(sceneColor(40, 40), WHITE) << "a square of side 20 about its centre";
    EXPECT_EQ(sceneColor(60, 50), BLACK);
    EXPECT_EQ(canvas_.renderer().getFrameStats().triangles, 4u);
    EXPECT_EQ(canvas_.renderer().getFrameStats().drawCalls, 1u) << "untextured systems batch together";

    square->setPosition(150, 120);
    // At scale 2 the side is 40, so the square covers 130 to 170 across and 100 to 140 up. The
    // points checked lie one pixel inside two opposite corners and one pixel beyond the right
    // edge.
    square->setScale(2);
    canvas_.drawFrame();
    EXPECT_EQ(sceneColor(50, 50), BLACK) << "the particle moved with its system";
    EXPECT_EQ(sceneColor(131, 101), WHITE) << "and grew with its scale";
    EXPECT_EQ(sceneColor(169, 139), WHITE);
    EXPECT_EQ(sceneColor(171, 120), BLACK);

    square->setOpacity(128);
    faint->setOpacity(128);
    square->setTexture(paintTexture(4, 4, [](int, int) { return GREEN; }));
    canvas_.drawFrame();
    const Color4B half = sceneColor(150, 120), quarter = sceneColor(150, 30);
    // Over black, green at opacity 128 leaves about 128. The faint square multiplies both factors:
    // 255 × 0.5 × 128 / 255 = 64.
    EXPECT_EQ(half.r, 0);
    EXPECT_NEAR(half.g, 128, 2) << "the texture at half the opacity";
    EXPECT_NEAR(quarter.r, 64, 2) << "half the particle's alpha times half the opacity";
}

TEST_F(ParticleStageTest, MatchesItsReferenceAfterSixtyFramesOfAFixedSeed) {
    FileUtils& files = FileUtils::getInstance();
    const std::string previousRoot = files.getAssetRoot();
    files.setAssetRoot(TAVRINO_FIXTURE_DIR);
    ParticleSystem* flame = ParticleSystem::create("particles/ember.plist");
    // The root is needed only while the file loads. It is restored before the fatal check, so a
    // failed load can't leave it changed.
    files.setAssetRoot(previousRoot);
    ASSERT_NE(flame, nullptr);

    // A soft white dot: opaque at its centre, clear at its rim.
    Texture* dot = paintTexture(32, 32, [](int x, int y) {
        // Measured from pixel centres, with 16 as the radius. The pixels next to the middle get
        // alpha 243; a corner is at 1.37 radii, where the clamp stops a negative alpha from being
        // cast to an unsigned byte.
        float distance = std::hypot(x + 0.5f - 16, y + 0.5f - 16) / 16;
        auto alpha = static_cast<std::uint8_t>(255 * std::clamp(1 - distance, 0.0f, 1.0f));
        return Color4B(255, 255, 255, alpha);
    });
    dot->setFilter(TextureFilter::LINEAR);
    flame->setTexture(dot);
    // Set before the first frame, since particles born earlier would come from another random
    // sequence and the picture would not match.
    flame->setRandomSeed(2027);
    flame->setPosition(100, 50);
    scene_->addChild(flame);
    // One second is longer than the longest life in the file, 0.7 + 0.2 s, so the picture shows a
    // flame whose first particles have already been replaced.
    for (int frame = 0; frame < 60; ++frame) runFrame();

    const std::string actual = Tavrino::testing::temporaryImagePath("particles-ember-60-frames.png");
    ASSERT_TRUE(canvas_.savePng(actual));
    Tavrino::testing::expectMatchesReference(actual, "particles-ember-60-frames.png");
}

}  // namespace
}  // namespace engine
