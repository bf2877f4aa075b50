// The one write path of the render command on a real folder: a finished file
// replaces the old one only at install, and every failure on the way (a write
// beyond the file size limit, a rename that the system refuses) leaves the
// old file as it was and no temporary file behind.
#include "tools/render/output_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using vantrel::render::OutputFile;

namespace {

class OutputFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("vantrel-output-file-" + std::to_string(getpid()));
        fs::create_directories(folder);
        path = (folder / "out.wav").string();
        std::ofstream(path) << "old";
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string contents(const std::string& file) const {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::size_t filesInFolder() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    fs::path folder;
    std::string path;
};

TEST_F(OutputFileTest, ReplacesTheOldFileOnlyAtInstall) {
    OutputFile out;
    std::string error;
    ASSERT_TRUE(out.create(path, error)) << error;
    ASSERT_TRUE(out.write("new data", 8));
    ASSERT_TRUE(out.finish()) << out.error();
    EXPECT_EQ(contents(path), "old");
    EXPECT_EQ(filesInFolder(), 2u);
    bool replaced = false;
    ASSERT_TRUE(out.install(replaced)) << out.error();
    EXPECT_TRUE(replaced);
    EXPECT_EQ(contents(path), "new data");
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(OutputFileTest, KeepsTheModeOfTheFileItReplaces) {
    chmod(path.c_str(), 0640);
    OutputFile out;
    std::string error;
    ASSERT_TRUE(out.create(path, error));
    ASSERT_TRUE(out.write("x", 1));
    ASSERT_TRUE(out.finish());
    bool replaced = false;
    ASSERT_TRUE(out.install(replaced));
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(OutputFileTest, DiscardedFileLeavesNothing) {
    {
        OutputFile out;
        std::string error;
        ASSERT_TRUE(out.create(path, error));
        ASSERT_TRUE(out.write("partial", 7));
    }
    EXPECT_EQ(contents(path), "old");
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(OutputFileTest, WriteBeyondTheFileSizeLimitFails) {
    // As a full disk: the write returns short, the file is not finished.
    signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    OutputFile out;
    std::string error;
    ASSERT_TRUE(out.create(path, error));
    const std::string block(8192, 'x');
    EXPECT_FALSE(out.write(block.data(), static_cast<int64_t>(block.size())));
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, SIG_DFL);
    EXPECT_NE(out.error().find("cannot write " + path), std::string::npos) << out.error();
    EXPECT_FALSE(out.finish());
    out.discard();
    EXPECT_EQ(contents(path), "old");
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(OutputFileTest, RefusedRenameKeepsTheOldFileAndSaysSo) {
    // A folder in the output's place: the system refuses the rename.
    const std::string blocked = (folder / "taken").string();
    OutputFile out;
    std::string error;
    ASSERT_TRUE(out.create(blocked, error));
    fs::create_directories(fs::path(blocked) / "inside");
    ASSERT_TRUE(out.write("x", 1));
    ASSERT_TRUE(out.finish());
    bool replaced = false;
    EXPECT_FALSE(out.install(replaced));
    EXPECT_NE(out.error().find("cannot write " + blocked), std::string::npos) << out.error();
    out.discard();
    EXPECT_TRUE(fs::is_directory(fs::path(blocked) / "inside"));
    EXPECT_EQ(filesInFolder(), 2u);  // out.wav and the folder
}

TEST_F(OutputFileTest, MissingFolderIsSaid) {
    OutputFile out;
    std::string error;
    EXPECT_FALSE(out.create((folder / "gone" / "out.wav").string(), error));
    EXPECT_NE(error.find("cannot create a file beside"), std::string::npos) << error;
}

}  // namespace
