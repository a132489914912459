#include "engine/base/InputScript.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace engine {
namespace {

TEST(InputScript, ReadsKeysAndTouchesInFrameOrder) {
    const Result<InputScript> script = InputScript::parse("# warm-up\n"
                                                          "20 release RIGHT\n"
                                                          "5 press RIGHT   # roll\n"
                                                          "\n"
                                                          "30 down 480 270.5\n"
                                                          "31 move 500 270 2\n"
                                                          "30 press BACK\n");
    ASSERT_TRUE(script) << script.error();
    ASSERT_EQ(script->events.size(), 5u);
    EXPECT_EQ(script->events[0].frame, 5u);
    EXPECT_EQ(script->events[0].key, KeyCode::RIGHT_ARROW);
    EXPECT_EQ(script->events[1].kind, ScriptedInput::Kind::KEY_RELEASE);
    EXPECT_EQ(script->events[2].kind, ScriptedInput::Kind::TOUCH_DOWN);
    EXPECT_FLOAT_EQ(script->events[2].y, 270.5f);
    EXPECT_EQ(script->events[2].touchId, 0);
    EXPECT_EQ(script->events[3].key, KeyCode::ESCAPE) << "same-frame events keep their line order";
    EXPECT_EQ(script->events[4].touchId, 2);
}

TEST(InputScript, ReadsAResizeOfTheWindowInLineOrder) {
    const Result<InputScript> script = InputScript::parse("40 press UP\n40 resize 1080 1920\n40 release UP\n");
    ASSERT_TRUE(script) << script.error();
    ASSERT_EQ(script->events.size(), 3u);
    EXPECT_EQ(script->events[1].kind, ScriptedInput::Kind::RESIZE);
    EXPECT_EQ(script->events[1].frame, 40u);
    EXPECT_EQ(script->events[1].width, 1080);
    EXPECT_EQ(script->events[1].height, 1920);
    EXPECT_EQ(script->events[2].kind, ScriptedInput::Kind::KEY_RELEASE);
}

TEST(InputScript, ReadsAScriptSavedWithAByteOrderMarkAsTheSameScript) {
    const Result<InputScript> script = InputScript::parse("\xEF\xBB\xBF" "1 press RIGHT\n2 release RIGHT\n");
    ASSERT_TRUE(script) << script.error();
    ASSERT_EQ(script->events.size(), 2u);
    EXPECT_EQ(script->events[0].frame, 1u);
    EXPECT_EQ(script->events[0].key, KeyCode::RIGHT_ARROW);
}

/// `count` key presses, `perFrame` on each frame from frame 1.
std::string presses(std::size_t count, std::size_t perFrame) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += std::to_string(1 + i / perFrame) + " press A\n";
    return text;
}

TEST(InputScript, RefusesAScriptPastItsBoundsNamingTheLine) {
    const std::size_t perFrame = InputScript::MAX_EVENTS_PER_FRAME;
    struct Case {
        const char* name;
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"one event too many on a frame", "1 press A\n" + presses(perFrame, perFrame),
         "line " + std::to_string(perFrame + 1) + ": more than 256 events on frame 1"},
        {"a frame's events spread over the script", presses(perFrame, perFrame) + "2 press A\n1 release A\n",
         "line " + std::to_string(perFrame + 2) + ": more than 256 events on frame 1"},
        {"one event too many in all", presses(InputScript::MAX_EVENTS + 1, perFrame),
         "line 100001: more than 100000 events"},
        {"a text too large", std::string(InputScript::MAX_BYTES + 1, '#'), "more than 8388608 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InputScript::parse(c.text).error(), c.error);
    }
    EXPECT_TRUE(InputScript::parse(presses(InputScript::MAX_EVENTS, perFrame)).ok()) << "as many as it may hold";
}

TEST(InputScript, NamesTheLineAndTheFault) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"1 press RIGHT\nx press LEFT\n", "line 2: bad frame number 'x'"},
        {"0 press LEFT\n", "line 1: bad frame number '0'"},
        {"3 jump\n", "line 1: unknown action 'jump'"},
        {"3 press JUMP\n", "line 1: unknown key 'JUMP'"},
        {"3 press\n", "line 1: expected: FRAME press KEY"},
        {"3 down 10\n", "line 1: expected: FRAME down X Y [ID]"},
        {"3 down 10 y\n", "line 1: bad touch position"},
        {"3 up 10 10 -1\n", "line 1: bad touch id '-1'"},
        {"3\n", "line 1: missing action"},
        {"3 resize 800\n", "line 1: expected: FRAME resize W H"},
        {"3 resize 800 600 2\n", "line 1: expected: FRAME resize W H"},
        {"3 resize 800 0\n", "line 1: bad window size '800 0'"},
        {"3 resize -800 600\n", "line 1: bad window size '-800 600'"},
        {"3 resize 800.5 600\n", "line 1: bad window size '800.5 600'"},
        {"3 resize 100000 600\n", "line 1: bad window size '100000 600'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Result<InputScript> script = InputScript::parse(c.text);
        EXPECT_FALSE(script);
        EXPECT_EQ(script.error(), c.error);
    }
}

}  // namespace
}  // namespace engine
