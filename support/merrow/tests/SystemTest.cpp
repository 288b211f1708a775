#include "util/System.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(System, ExecutablePathIsTheRealPathOfThisProgram)
{
    namespace fs = std::filesystem;
    std::string path = util::System::getExecutablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(fs::path(path).is_absolute());
    EXPECT_EQ(fs::path(path).filename(), "merrow_tests");
    EXPECT_EQ(fs::canonical(path), fs::path(path));
    EXPECT_TRUE(fs::is_regular_file(path));
}
