/*
 * Maps image rows onto real files with Matrix::SetCapacityFileMapped and then looks at what is
 * left on disk: file size, stored bytes, and whether the file still exists. The fixture supplies a
 * private directory and a recording logger, so both the file and the log line of a failed mapping
 * can be read back. Where a result depends on the mapping being released, the matrix leaves its
 * scope or is reassigned first.
 */
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <boost/filesystem.hpp>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "Qel/Matrix.h"
#include "Qel/SpeedLogger.h"
#include "StatusAssertions.h"

namespace Qel {
namespace {

namespace fs = boost::filesystem;
using Testing::StatusIs;

constexpr const char* kSetCapacityFileMapped = "Qel::Matrix::Impl::SetCapacityFileMapped";
const TypeInfo kU16 = TypeInfo::Make<std::uint16_t>(1, 1);

// A fresh directory per test, and the speed logger swapped for one that records its lines.
class MatrixFileMappingTest : public ::testing::Test {
protected:
    // previousLogger is read in the initializer list, before the body replaces the logger. Read
    // any later, it would hold the recording logger and the destructor could not put the earlier
    // one back.
    MatrixFileMappingTest()
        : directory(fs::temp_directory_path() / fs::unique_path("tessik-matrix-%%%%-%%%%")),
          recorder(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16)),
          previousLogger(GetSpeedLogger()) {
        fs::create_directories(directory);
        GetSpeedLogger() = std::make_shared<spdlog::logger>("matrix-test", recorder);
        // Level and text without a time stamp, so a recorded line can be compared as a whole.
        GetSpeedLogger()->set_pattern("%l %v");
    }
    ~MatrixFileMappingTest() override {
        GetSpeedLogger() = previousLogger;
        fs::remove_all(directory);
    }

    std::string PathOf(const char* name) const { return (directory / name).string(); }

    fs::path directory;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> recorder;
    std::shared_ptr<spdlog::logger> previousLogger;
};

TEST_F(MatrixFileMappingTest, MapsRowsAtAnOffsetOfANewFile) {
    const std::string path = PathOf("image.raw");
    {
        Matrix matrix;
        // Four u16 values need 8 bytes, so a row length of 10 leaves 2 spare bytes per row. The
        // new file must reach past the offset by 3 * 10 bytes.
        ASSERT_TRUE(StatusIs(matrix.SetCapacityFileMapped(path, false, kU16, 4096, 3, 4, 10, false),
                             0, nullptr, kSetCapacityFileMapped));
        EXPECT_EQ(fs::file_size(path), 4096U + 30U);
        EXPECT_STREQ(matrix.GetFileName(), path.c_str());
        EXPECT_FALSE(matrix.OwnsData());
        EXPECT_EQ(matrix.GetNumRowBytes(), 10U);
        EXPECT_EQ(matrix.GetNumBytes(), 30U);
        matrix.GetRow<std::uint16_t>(2)[1] = 0xBEEF;
    }
    // The matrix is gone here, so the bytes come from the file itself. Row 2, column 1 lies at
    // 4096 + 20 + 2 = 4118, low byte first.
    std::ifstream file(path, std::ios::binary);
    file.seekg(4096 + 2 * 10 + 2);
    std::uint8_t bytes[2] = {};
    file.read(reinterpret_cast<char*>(bytes), 2);
    EXPECT_EQ(bytes[0], 0xEF);
    EXPECT_EQ(bytes[1], 0xBE);
}

TEST_F(MatrixFileMappingTest, CopiesShareTheMappingAndTheLastOneReleasesIt) {
    const std::string path = PathOf("shared.raw");
    Matrix survivor;
    {
        Matrix matrix;
        ASSERT_TRUE(matrix.SetCapacityFileMapped(path, false, kU16, 0, 2, 2, 0, true).IsOk());
        survivor = matrix;
        matrix.GetRow<std::uint16_t>(1)[1] = 7;
    }
    // The last argument was true, which ties the file's removal to the release of the mapping;
    // survivor still holds it.
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(survivor.GetRow<std::uint16_t>(1)[1], 7);
    EXPECT_STREQ(survivor.GetFileName(), path.c_str());
    survivor = Matrix();
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(MatrixFileMappingTest, AMissingReadOnlyFileIsLoggedAndRefused) {
    const std::string path = PathOf("missing.raw");
    Matrix matrix;
    // A read-only request does not create the file, so there is nothing to map.
    EXPECT_TRUE(StatusIs(matrix.SetCapacityFileMapped(path, true, kU16, 0, 2, 2, 0, false), -1,
                         "Failed to map data from the given file.", kSetCapacityFileMapped));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(matrix.GetRow(0), nullptr);
    EXPECT_EQ(matrix.GetNumRows(), 0U);
    const auto lines = recorder->last_formatted();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "error Matrix SetCapacityFileMapped failed for '" + path + "'\n");
}

TEST_F(MatrixFileMappingTest, AReadOnlyMappingShowsTheFileAsItIs) {
    const std::string path = PathOf("existing.raw");
    // The temporary stream dies at the end of this statement, which flushes and closes the file
    // before it is mapped.
    std::ofstream(path, std::ios::binary) << "abcdefgh";
    Matrix matrix;
    // From offset 2, two packed rows of 3 bytes are "cde" and "fgh", ending exactly at byte 8. The
    // removal flag is set, yet the file outlives a read-only mapping.
    ASSERT_TRUE(
        matrix
            .SetCapacityFileMapped(path, true, TypeInfo::Make<std::uint8_t>(1, 1), 2, 2, 3, 0, true)
            .IsOk());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(matrix.GetRow(1)), 3), "fgh");
    matrix = Matrix();
    EXPECT_EQ(fs::file_size(path), 8U);
}

TEST_F(MatrixFileMappingTest, ParametersAreCheckedBeforeTheFileIsTouched) {
    const std::string path = PathOf("never.raw");
    Matrix matrix;
    // Four u16 columns need 8 bytes and 6 are given.
    EXPECT_TRUE(StatusIs(matrix.SetCapacityFileMapped(path, false, kU16, 0, 2, 4, 6, false), -1,
                         "Invalid/Inconsistent parameter 'numRowBytes'.",
                         "Qel::Matrix::Impl::CheckImageParamsDetails"));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(recorder->last_formatted().empty());
}

}  // namespace
}  // namespace Qel
