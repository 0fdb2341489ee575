/*
 * Drives the settings store that GetSettingsStore() returns while a CFakePlatform is alive.
 * Strings and integers are written under a section and an entry name and read back, with the
 * caller's default as the answer when nothing suitable is stored. The application key is set first
 * and separates the stored values, so switching the key hides what was written before.
 */
#include "platform/core/settings.h"
#include "tests/support/fakeplatform.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingsTest, ValuesRoundTripByKindUnderTheApplicationKey) {
    CFakePlatform platform;
    ISettingsStore& store = GetSettingsStore();
    EXPECT_EQ(&store, &platform.settings);
    store.SetApplicationKey(u"Local AppWizard-Generated Applications", u"TVelquin");
    EXPECT_TRUE(store.WriteProfileString(u"Recent File List", u"File1", u"/home/u/a.xml"));
    EXPECT_TRUE(store.WriteProfileInt(u"Settings", u"PreviewPages", 2));
    EXPECT_EQ(store.GetProfileString(u"Recent File List", u"File1"), u"/home/u/a.xml");
    EXPECT_EQ(store.GetProfileInt(u"Settings", u"PreviewPages", 0), 2);

    // Missing entries, and entries of the other kind, answer the default.
    EXPECT_EQ(store.GetProfileString(u"Recent File List", u"File2", u"none"), u"none");
    EXPECT_EQ(store.GetProfileInt(u"Recent File List", u"File1", -1), -1);
    EXPECT_EQ(store.GetProfileString(u"Settings", u"PreviewPages", u"x"), u"x");
    // An empty section or entry name is refused on writing.
    EXPECT_FALSE(store.WriteProfileString(u"", u"File1", u"v"));
    EXPECT_FALSE(store.WriteProfileInt(u"Settings", u"", 1));

    EXPECT_TRUE(store.WriteProfileString(u"Recent File List", u"File1", u"/home/u/b.xml"));
    EXPECT_EQ(store.GetProfileString(u"Recent File List", u"File1"), u"/home/u/b.xml");
    EXPECT_TRUE(store.RemoveProfileEntry(u"Recent File List", u"File1"));
    // The second removal finds nothing and answers false, after which the read falls back to the
    // empty default.
    EXPECT_FALSE(store.RemoveProfileEntry(u"Recent File List", u"File1"));
    EXPECT_EQ(store.GetProfileString(u"Recent File List", u"File1"), u"");

    // Another application key sees none of it.
    store.SetApplicationKey(u"Other Company", u"TVelquin");
    EXPECT_EQ(store.GetProfileInt(u"Settings", u"PreviewPages", 0), 0);
}

}  // namespace
