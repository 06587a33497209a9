// The committed pictures are what the drawing tool makes: drawing them
// again gives the same bytes.

#include "asset_paths.h"
#include "dib_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

namespace tarv::test {
namespace {

namespace fs = std::filesystem;

class DrawTool : public testing::Test {
protected:
    void SetUp() override {
        out_ = fs::temp_directory_path() / ("tarv-assets-" + std::to_string(std::random_device{}()));
        fs::create_directories(out_);
    }
    void TearDown() override { fs::remove_all(out_); }
    fs::path out_;
};

TEST_F(DrawTool, RedrawsTheCommittedFilesByteForByte) {
    const fs::path strip = out_ / "frames.png";
    const std::string command = std::string("\"") + TARV_DRAW_ASSETS + "\" \"" + out_.string() +
                                "\" --strip \"" + strip.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    int compared = 0;
    for (const char* folder : {"pictures", "icons"}) {
        for (const fs::directory_entry& committed : fs::directory_iterator(assetsDir() / folder)) {
            const fs::path drawn = out_ / folder / committed.path().filename();
            ASSERT_TRUE(fs::exists(drawn)) << drawn;
            EXPECT_TRUE(readBytes(drawn) == readBytes(committed.path())) << committed.path();
            ++compared;
        }
    }
    EXPECT_EQ(compared, 13 + 4 + 3);  // and the program's icon in three more sizes
    EXPECT_TRUE(readBytes(strip) == readBytes(assetsDir() / ".." / "docs" / "frames.png"));
}

}  // namespace
}  // namespace tarv::test
