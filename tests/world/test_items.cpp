// Field items: where a coin cart lands for the draws of the seam.
#include <cstdlib>

#include "WorldFixture.h"
#include "units/Item.h"

class ItemsTest : public WorldFixture {};

TEST_F(ItemsTest, ACoinCartLandsAtTheFirstDrawForXAndTheSecondForY) {
    startScene();
    for (long seed : {1L, 7L, 1234L, 99991L}) {
        // The platform's own lrand48, seeded alike, is the twin that tells the two draws the cart takes.
        srand48(seed);
        const long a = lrand48();
        const long b = lrand48();
        engine::randomSeed(seed);
        m_field->setAddItem();
        const Item* cart = field().getItems().back();
        EXPECT_EQ(cart->getPosition(), engine::Vec2(static_cast<float>(100 + a % 985), static_cast<float>(400 + b % 231)))
            << "seed " << seed;
    }
}
