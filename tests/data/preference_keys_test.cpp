/*
 * Checks the key table twice: first that no name is empty or repeated, then that no key begins
 * with another entry's prefix.
 */
#include "data/preference_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace {

TEST(PreferenceKeys, NoTwoOwnersShareAKeyOrAPrefix) {
    std::set<std::string_view> names;
    for (const prefs::Key& key : prefs::kAll) {
        EXPECT_FALSE(key.name.empty());
        EXPECT_TRUE(names.insert(key.name).second) << key.name << " is listed twice";
    }
    // A prefix owner's keys must not run into another owner's key.
    for (const prefs::Key& prefix : prefs::kAll) {
        if (!prefix.prefix) continue;
        for (const prefs::Key& key : prefs::kAll) {
            // Skipped by address, because a prefix entry's name begins with itself.
            if (&key == &prefix) continue;
            EXPECT_NE(key.name.rfind(prefix.name, 0), 0u) << key.name;
        }
    }
}

}  // namespace
