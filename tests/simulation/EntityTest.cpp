/*
 * Checks the eight headings against their unit vectors and opposites, with y growing downwards, so
 * TOP is (0, -1). NONE and a value outside the headings both give the zero vector and NONE.
 */
#include "simulation/Entity.h"

#include <gtest/gtest.h>

namespace Tavrino {
namespace {

TEST(Entity, HeadingsHaveUnitVectorsAndOpposites) {
    struct Case {
        Entity::Direction direction;
        engine::Vec2 vector;
        Entity::Direction opposite;
    };
    // 1 / sqrt(2): the squares of both parts add up to 1, so a diagonal is as long as a straight
    // heading.
    constexpr float D = 0.70710677f;
    const Case cases[] = {
        {Entity::NONE, {0, 0}, Entity::NONE},
        {Entity::TOP, {0, -1}, Entity::BOTTOM},
        {Entity::TOP_RIGHT, {D, -D}, Entity::BOTTOM_LEFT},
        {Entity::RIGHT, {1, 0}, Entity::LEFT},
        {Entity::BOTTOM_RIGHT, {D, D}, Entity::TOP_LEFT},
        {Entity::BOTTOM, {0, 1}, Entity::TOP},
        {Entity::BOTTOM_LEFT, {-D, D}, Entity::TOP_RIGHT},
        {Entity::LEFT, {-1, 0}, Entity::RIGHT},
        {Entity::TOP_LEFT, {-D, -D}, Entity::BOTTOM_RIGHT},
        {static_cast<Entity::Direction>(9), {0, 0}, Entity::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        EXPECT_EQ(Entity::unitVector(c.direction), c.vector);
        EXPECT_EQ(Entity::opposite(c.direction), c.opposite);
    }
}

}  // namespace
}  // namespace Tavrino
