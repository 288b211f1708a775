#include "io/AtomicFile.h"
#include "io/File.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string scratch(const char* name)
{
    return ::testing::TempDir() + "merrow_" + std::to_string(::getpid()) + "_" + name;
}

TEST(File, PathIsNullUntilSet)
{
    io::File file;
    EXPECT_EQ(file.getPath(), nullptr);
    file.setPath("a/b.cfg");
    EXPECT_STREQ(file.getPath(), "a/b.cfg");
    file.setPath(nullptr);
    EXPECT_EQ(file.getPath(), nullptr);
}

TEST(File, ExistsOnlyForRegularFiles)
{
    std::string path = scratch("exists.txt");
    std::remove(path.c_str());
    EXPECT_FALSE(io::File::exists(path.c_str()));
    EXPECT_FALSE(io::File::exists(::testing::TempDir().c_str()));
    EXPECT_FALSE(io::File::exists(nullptr));
    ASSERT_TRUE(io::AtomicFile::writeWhole(path, "x"));
    EXPECT_TRUE(io::File::exists(path.c_str()));
    std::remove(path.c_str());
}

TEST(AtomicFile, ReplacesTheTargetOnlyOnCommit)
{
    std::string path = scratch("atomic.txt");
    ASSERT_TRUE(io::AtomicFile::writeWhole(path, "old"));
    {
        io::AtomicFile file(path);
        ASSERT_TRUE(file.isOpen());
        file.write("new text");
        EXPECT_EQ(readAll(path), "old"); // nothing visible before commit
    }
    EXPECT_EQ(readAll(path), "old"); // abandoned: the old file stays, no temporary left
    {
        io::AtomicFile file(path);
        file.write("new text");
        EXPECT_TRUE(file.commit());
    }
    EXPECT_EQ(readAll(path), "new text");
    std::remove(path.c_str());
}

TEST(AtomicFile, UnwritableDirectoryFailsWithoutTouchingAnything)
{
    io::AtomicFile file("/nonexistent-directory/x.txt");
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(file.write("x"));
    EXPECT_FALSE(file.commit());
}

} // namespace
