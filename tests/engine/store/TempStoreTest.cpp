#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "ScopedEnv.h"
#include "TempFolder.h"
#include "engine/testing/TempStore.h"

namespace fs = std::filesystem;
using engine::test::ScopedEnv;
using engine::test::TempFolder;

// A test's temporary store that cannot make its own folder must not remove
// the shared temp folder it falls back to, with everyone else's files in it.
TEST(TempStore, WithoutAFolderOfItsOwnItRemovesNothing) {
    TempFolder base;
    ASSERT_FALSE(base.Path().empty());
    // A temp folder so deep that no folder name fits under it (PATH_MAX).
    fs::path deep = base.Path();
    while (deep.string().size() < PATH_MAX - 12)
        deep /= std::string(std::min<size_t>(200, PATH_MAX - 12 - deep.string().size()), 'd');
    fs::create_directories(deep);
    fs::path someoneElses = deep / "k";
    std::ofstream(someoneElses) << "kept";
    ASSERT_TRUE(fs::exists(someoneElses));
    {
        ScopedEnv tmp("TMPDIR", deep.c_str());
        engine::testing::TempStore store;
    }
    EXPECT_TRUE(fs::exists(someoneElses));
}
