/*
 * Checks how GetKeyState packs a key's state into a SHORT: the high bit for held, the low bit for
 * a lock key that is on. The keys are set on the fake platform and read back through the public
 * call.
 */
#include "platform/core/keystate.h"
#include "tests/support/fakeplatform.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyStateTest, HeldKeysHaveTheHighBitAndLockKeysTheLowBit) {
    CFakePlatform platform;
    platform.keys.Hold(VK_CONTROL);
    platform.keys.SetToggled(VK_CAPITAL, true);
    platform.keys.SetToggled(VK_SHIFT, true);  // only lock keys report a toggle

    struct Case {
        int nVirtKey;
        SHORT nExpected;
    };
    const Case cases[] = {
        {static_cast<int>(VK_CONTROL), static_cast<SHORT>(0x8000)},
        {static_cast<int>(VK_SHIFT), 0},
        {static_cast<int>(VK_MENU), 0},
        {static_cast<int>(VK_CAPITAL), 0x0001},
        {static_cast<int>(VK_NUMLOCK), 0},
        {0, 0},
        {0x1FF, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(GetKeyState(c.nVirtKey), c.nExpected) << c.nVirtKey;
    EXPECT_LT(GetKeyState(VK_CONTROL), 0) << "down keys read as negative";

    platform.keys.Hold(VK_SHIFT);
    platform.keys.Hold(VK_CAPITAL);
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    // Caps Lock is still on from above and is now held too, so 0x8000 | 0x0001. The cast avoids
    // comparing a sign-extended negative SHORT with 0x8001.
    EXPECT_EQ(static_cast<std::uint16_t>(GetKeyState(VK_CAPITAL)), 0x8001u);

    platform.keys.ReleaseAll();
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
}

}  // namespace
