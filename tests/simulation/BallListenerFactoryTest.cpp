/*
 * Asks the factory for listeners by name and checks what comes back: ten names with their ids, the
 * one property that picks the big size, and names that must throw. Each returned object is
 * examined through its id or by casting it to its concrete type.
 */
#include "simulation/BallListenerFactory.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "simulation/Ring.h"
#include "simulation/Spike.h"

namespace Tavrino {
namespace {

using Properties = std::map<std::string, std::string>;

TEST(BallListenerFactory, MakesEveryKindByItsName) {
    struct Case {
        const char* name;
        int id;
    };
    const Case cases[] = {
        {"spike", 1},  {"ring", 2},       {"inflater", 3}, {"deflater", 4}, {"levitation", 5},
        {"speed", 6},  {"helium", 7},     {"checkpoint", 8}, {"life", 9},    {"leavesite", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto object = BallListenerFactory::forName(c.name, engine::Vec2(1, 2), BallHandler::TOP, {});
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->getId(), c.id);
    }
}

TEST(BallListenerFactory, OnlySizeBigMakesBigRingsAndSpikes) {
    struct Case {
        Properties properties;
        bool big;
    };
    // The match is exact on both key and value: "BIG" as the value, or "big" under the key "type",
    // still gives the small object.
    const Case cases[] = {
        {{}, false},
        {{{"size", "big"}}, true},
        {{{"size", "BIG"}}, false},
        {{{"size", "small"}}, false},
        {{{"type", "big"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.big);
        auto ring = BallListenerFactory::forName("ring", engine::Vec2(), BallHandler::TOP, c.properties);
        // A reference cast throws std::bad_cast on another type, so a wrong object fails the test
        // instead of being read as a ring.
        EXPECT_EQ(dynamic_cast<Ring&>(*ring).getSize(), c.big ? Ring::BIG : Ring::SMALL);
        auto spike = BallListenerFactory::forName("spike", engine::Vec2(), BallHandler::TOP, c.properties);
        EXPECT_EQ(dynamic_cast<Spike&>(*spike).getSize(), c.big ? Spike::BIG : Spike::SMALL);
    }
}

TEST(BallListenerFactory, UnknownNamesFailWithTheFixedMessage) {
    for (const char* name : {"Ring", "spider", "water", "", "exit"}) {
        SCOPED_TRACE(name);
        try {
            BallListenerFactory::forName(name, engine::Vec2(), BallHandler::NONE, {});
            // Reached when forName returns normally. It records the failure without leaving the
            // loop, so the remaining names are still tried.
            ADD_FAILURE() << "an object was made";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "name - there is no listener with such name");
        }
    }
}

}  // namespace
}  // namespace Tavrino
