/*
 * Checks CheckAndBackupLogFile on sparse files exactly at and one byte above the size limit, under
 * a clock fixed to a known date so that the backup's name can be predicted. The tests build a log
 * in a fresh directory, back it up directly or through StartSpeedLogger, and then look at which
 * files exist and how large they are. Two of them go on to log a line, to show where it lands
 * after a backup that worked and after one that was refused.
 */
#include <boost/filesystem.hpp>

#include "LoggingTestSupport.h"
#include "Qel/SpeedLogger.h"
#include "StatusAssertions.h"

namespace Qel {
namespace {

using Testing::MakeTime;
using Testing::StatusIs;
namespace fs = boost::filesystem;

constexpr const char* kBackup = "Qel::CheckAndBackupLogFile";
// 256 * 1024 * 1024 bytes. A file of exactly this size stays; one byte more and it moves.
constexpr std::uintmax_t kLimit = 268435456;

class LogFileBackupTest : public Testing::LogDirectoryTest {
protected:
    LogFileBackupTest() { clock.Set(MakeTime(2024, 3, 7)); }

    // A sparse file of the given size, cheap however large.
    void MakeLog(const std::string& path, std::uintmax_t size) {
        // resize_file only changes an existing file, so the file is created first.
        WriteFile(path, "old lines\n");
        fs::resize_file(path, size);
    }
};

TEST_F(LogFileBackupTest, OnlyFilesLargerThan256MiBMove) {
    const std::string log = PathOf("speed.log");
    const std::string backup = PathOf("speed_2024.03.07.log");
    EXPECT_TRUE(StatusIs(CheckAndBackupLogFile(log.c_str()), 0, nullptr, kBackup));  // missing

    MakeLog(log, kLimit);
    EXPECT_TRUE(StatusIs(CheckAndBackupLogFile(log.c_str()), 0, nullptr, kBackup));
    EXPECT_TRUE(fs::exists(log));
    EXPECT_FALSE(fs::exists(backup));

    fs::resize_file(log, kLimit + 1);
    EXPECT_TRUE(StatusIs(CheckAndBackupLogFile(log.c_str()), 0, nullptr, kBackup));
    EXPECT_FALSE(fs::exists(log));
    EXPECT_EQ(fs::file_size(backup), kLimit + 1);
}

TEST_F(LogFileBackupTest, BackupNameUsesTheDateOfTheBackup) {
    clock.Set(MakeTime(2024, 11, 12));
    const std::string log = PathOf("trace.txt");
    MakeLog(log, kLimit + 1);
    ASSERT_TRUE(CheckAndBackupLogFile(log.c_str()).IsOk());
    EXPECT_TRUE(fs::exists(PathOf("trace_2024.11.12.txt")));
}

TEST_F(LogFileBackupTest, StartedLoggerBeginsANewFileAfterTheBackup) {
    const std::string log = PathOf("speed.log");
    MakeLog(log, kLimit + 1);
    ASSERT_TRUE(StartSpeedLogger(log.c_str(), false, false).IsOk());
    GetSpeedLoggerPtr()->info("fresh");
    // The old file was over 256 MiB, so a size under 100 bytes proves that the line went to a new
    // one.
    EXPECT_LT(fs::file_size(log), 100U);
    EXPECT_TRUE(fs::exists(PathOf("speed_2024.03.07.log")));
}

// A second backup on one day finds its name taken; the start appends to the large file.
TEST_F(LogFileBackupTest, TakenBackupNameLeavesTheFileAndTheStartStillSucceeds) {
    const std::string log = PathOf("speed.log");
    WriteFile(PathOf("speed_2024.03.07.log"), "first backup");
    MakeLog(log, kLimit + 1);
    EXPECT_TRUE(StatusIs(CheckAndBackupLogFile(log.c_str()), -1, "Backup already exists for file",
                         kBackup));
    EXPECT_EQ(fs::file_size(log), kLimit + 1);

    ASSERT_TRUE(StartSpeedLogger(log.c_str(), false, false).IsOk());
    GetSpeedLoggerPtr()->info("appended");
    // Larger than before means the line was added at the end and nothing was truncated.
    EXPECT_GT(fs::file_size(log), kLimit + 1);
}

TEST_F(LogFileBackupTest, UnreadableDirectoryIsReportedNotThrown) {
    // A regular file stands where the path needs a directory. Unlike a plainly missing log, which
    // gives 0, this gives -1.
    WriteFile(PathOf("plain"), "not a directory");
    const Status status = CheckAndBackupLogFile(PathOf("plain/speed.log").c_str());
    EXPECT_EQ(status.GetCode(), -1);
    EXPECT_STREQ(status.GetFunction(), kBackup);
}

}  // namespace
}  // namespace Qel
