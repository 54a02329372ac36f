#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "LoggingTestSupport.h"
#include "Qel/SpeedLogger.h"

namespace Qel {
namespace {

constexpr int kThreads = 4;
constexpr int kMessagesPerThread = 200;

class SpeedLoggerThreadsTest : public Testing::LogDirectoryTest {
protected:
    // Logs from several threads at once through the started logger while another thread asks
    // for the daily file's name, then reads back what reached `file`.
    static std::vector<std::string> LogFromThreads(const std::string& file) {
        std::atomic<bool> logging{true};
        std::thread asker([&] {
            while (logging.load()) {
                GetSpeedLogFileName();
            }
        });
        std::vector<std::thread> loggers;
        for (int t = 0; t < kThreads; ++t) {
            loggers.emplace_back([t] {
                for (int i = 0; i < kMessagesPerThread; ++i) {
                    GetSpeedLoggerPtr()->info("thread {} message {}", t, i);
                }
            });
        }
        for (std::thread& logger : loggers) {
            logger.join();
        }
        logging.store(false);
        asker.join();
        return LinesOf(ReadFile(file));
    }

    static std::vector<std::string> LinesOf(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream stream(text);
        for (std::string line; std::getline(stream, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    // Every message of every thread, each whole on a line of its own.
    static void ExpectEveryMessageOnce(const std::vector<std::string>& lines) {
        std::set<std::string> messages;
        for (const std::string& line : lines) {
            const std::size_t text = line.find("]: ");
            ASSERT_NE(text, std::string::npos) << line;
            EXPECT_TRUE(messages.insert(line.substr(text + 3)).second) << line;
        }
        EXPECT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kMessagesPerThread));
        for (int t = 0; t < kThreads; ++t) {
            for (int i = 0; i < kMessagesPerThread; ++i) {
                const std::string message =
                    "thread " + std::to_string(t) + " message " + std::to_string(i);
                EXPECT_EQ(messages.count(message), 1U) << message;
            }
        }
    }
};

TEST_F(SpeedLoggerThreadsTest, ThreadsLogWholeLinesToTheFile) {
    const std::string file = PathOf("speed.log");
    ASSERT_TRUE(StartSpeedLogger(file.c_str(), false, false).IsOk());
    ExpectEveryMessageOnce(LogFromThreads(file));
}

// The clock stands two days behind the wall time that the messages carry, so every message
// rotates, reopening the clock's daily file, while another thread asks for the file's name.
TEST_F(SpeedLoggerThreadsTest, ThreadsLogWholeLinesToTheDailyFileWhileItRotates) {
    clock.Set(std::chrono::system_clock::now() - std::chrono::hours(48));
    ASSERT_TRUE(StartDailySpeedLogger(PathOf("speed.log").c_str(), false, 0, 0, 2, false).IsOk());
    const std::string file = GetSpeedLogFileName();
    ASSERT_FALSE(file.empty());
    ExpectEveryMessageOnce(LogFromThreads(file));
    EXPECT_EQ(GetSpeedLogFileName(), file);
}

}  // namespace
}  // namespace Qel
