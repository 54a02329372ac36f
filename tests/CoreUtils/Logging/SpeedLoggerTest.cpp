/*
 * Starts the process-wide logger with different destinations and checks the returned status, the
 * sinks it holds and the text that reaches the file or the console. Before a successful start
 * GetSpeedLoggerPtr gives a logger that discards everything; afterwards it gives the one
 * registered in spdlog as "logger". That registration outlives a test's body, so a test that
 * expects a start to succeed needs the name to be free.
 */
#include "Qel/SpeedLogger.h"

#include <spdlog/sinks/ansicolor_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include "LoggingTestSupport.h"
#include "StatusAssertions.h"

namespace Qel {
namespace {

using Testing::MakeTime;
using Testing::MessageAt;
using Testing::StatusIs;

constexpr const char* kStart = "Qel::StartSpeedLogger";

class SpeedLoggerTest : public Testing::LogDirectoryTest {};

TEST_F(SpeedLoggerTest, DiscardsEverythingUntilStarted) {
    spdlog::logger* logger = GetSpeedLoggerPtr();
    ASSERT_NE(logger, nullptr);
    EXPECT_EQ(GetSpeedLoggerPtr(), logger);
    EXPECT_STREQ(logger->name().c_str(), "logger");
    ASSERT_EQ(logger->sinks().size(), 1U);
    EXPECT_NE(std::dynamic_pointer_cast<spdlog::sinks::null_sink_st>(logger->sinks()[0]), nullptr);
    // The discarding logger stays out of spdlog's registry, which leaves the name free for a real
    // start.
    EXPECT_EQ(spdlog::get("logger"), nullptr);

    ::testing::internal::CaptureStdout();
    logger->error("lost {}", 1);
    logger->critical("lost too");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST_F(SpeedLoggerTest, StartsOnceWithADestination) {
    // A refused start registers nothing, so the next call can still succeed.
    EXPECT_TRUE(StatusIs(StartSpeedLogger(nullptr, false, false), -1,
                         "No log-destination (file or stdout) specified.", kStart));
    const std::string file = PathOf("speed.log");
    EXPECT_TRUE(StatusIs(StartSpeedLogger(file.c_str(), false, false), 0, nullptr, kStart));
    EXPECT_EQ(spdlog::get("logger").get(), GetSpeedLoggerPtr());
    EXPECT_TRUE(StatusIs(StartSpeedLogger(file.c_str(), true, false), -1,
                         "Logger has already been created.", kStart));
}

TEST_F(SpeedLoggerTest, FileSinkComesBeforeTheConsoleSink) {
    ASSERT_TRUE(StartSpeedLogger(PathOf("speed.log").c_str(), true, false).IsOk());
    const auto& sinks = GetSpeedLoggerPtr()->sinks();
    ASSERT_EQ(sinks.size(), 2U);
    EXPECT_NE(std::dynamic_pointer_cast<spdlog::sinks::basic_file_sink_mt>(sinks[0]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<spdlog::sinks::ansicolor_stdout_sink_mt>(sinks[1]),
              nullptr);
    EXPECT_EQ(GetSpeedLoggerPtr()->level(), spdlog::level::info);
    // Trace is the lowest level, so every message that passes the info level is flushed at once.
    EXPECT_EQ(GetSpeedLoggerPtr()->flush_level(), spdlog::level::trace);
}

TEST_F(SpeedLoggerTest, WritesPatternedLinesAndFlushesEachOne) {
    const std::string file = PathOf("speed.log");
    WriteFile(file, "earlier\n");
    ASSERT_TRUE(StartSpeedLogger(file.c_str(), false, false).IsOk());

    // Handing the message straight to the sink keeps its fixed time, whereas info() stamps the
    // current one. This path skips the logger's own flush; the info() call below flushes this line
    // too.
    GetSpeedLoggerPtr()->sinks()[0]->log(
        MessageAt(MakeTime(2024, 3, 7, 14, 5, 9, 123), "first message"));
    GetSpeedLoggerPtr()->debug("below the level");
    GetSpeedLoggerPtr()->info("value {}", 42);
    // Read without flushing by hand: the logger flushed after each message.
    const std::string text = ReadFile(file);
    // rfind from position 0 can only match at the start, so this is a prefix check: the earlier
    // text is kept, and the closing "[" shows that the next line follows directly.
    EXPECT_EQ(text.rfind("earlier\n[2024-Mar-07 14:05:09.123]: first message\n[", 0), 0U) << text;
    EXPECT_NE(text.find("]: value 42\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("below the level"), std::string::npos);
}

TEST_F(SpeedLoggerTest, UnopenableFileFailsWithSpdlogsText) {
    WriteFile(PathOf("speed.log"), "a file where a directory is needed");
    const Status status = StartSpeedLogger(PathOf("speed.log/x.log").c_str(), false, false);
    EXPECT_EQ(status.GetCode(), -1);
    EXPECT_NE(std::string(status.GetMessage()).find("speed.log/x.log"), std::string::npos)
        << status.GetMessage();
    EXPECT_STREQ(status.GetFunction(), kStart);
    EXPECT_EQ(spdlog::get("logger"), nullptr);
}

// The console colours the whole line in its level's colour only when asked to.
TEST_F(SpeedLoggerTest, ColoredConsoleLinesAreColouredWhole) {
    for (const bool colored : {true, false}) {
        SCOPED_TRACE(colored);
        // Frees the name for the second pass, whose start would otherwise be refused as already
        // created. With nothing registered it has no effect.
        spdlog::drop("logger");
        ASSERT_TRUE(StartSpeedLogger(nullptr, true, colored).IsOk());
        auto console = std::dynamic_pointer_cast<spdlog::sinks::ansicolor_stdout_sink_mt>(
            GetSpeedLoggerPtr()->sinks().at(0));
        ASSERT_NE(console, nullptr);
        console->set_color_mode(spdlog::color_mode::always);  // the test's stdout is no terminal

        ::testing::internal::CaptureStdout();
        console->log(MessageAt(MakeTime(2024, 3, 7, 14, 5, 9, 123), "hello"));
        const std::string line = ::testing::internal::GetCapturedStdout();
        const std::string plain = "[2024-Mar-07 14:05:09.123]: hello";
        if (colored) {
            // The reset comes before the newline, so the colour covers the timestamp and the text
            // but not the line end.
            EXPECT_EQ(line, "\033[1m\033[97m" + plain + "\033[m\n");
        } else {
            EXPECT_EQ(line, plain + "\n");
        }
    }
}

}  // namespace
}  // namespace Qel
