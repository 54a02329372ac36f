/*
 * Checks arrays whose elements lie in a mapped file: how the file is created, lengthened, cut and
 * deleted, and what is reported when mapping fails. The fixture gives each test its own directory
 * and records the log. A file's end state depends on SetSize and on which array lets go last, so
 * tests assign an empty Array to release a mapping before they look at the file. Copies share one
 * mapping, while two calls of SetCapacityFileMapped on one file make separate ones; neither kind
 * may have the file cut beneath it.
 */
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>

#include <atomic>
#include <boost/filesystem.hpp>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ArrayTestSupport.h"
#include "FileContents.h"
#include "Qel/Array.h"
#include "Qel/SpeedLogger.h"
#include "StatusAssertions.h"

namespace Qel {
namespace {

namespace fs = boost::filesystem;

using Testing::ReadFileBytes;
using Testing::StatusIs;
using Testing::Str;
using Testing::U16;
using Testing::U32;
using Testing::U8;
using Testing::WriteFileBytes;

constexpr const char* kShrink = "Qel::Array::Impl::ShrinkToSize";

// A fresh directory for the mapped files, and the speed logger replaced by a recording one.
class ArrayFileMappingTest : public ::testing::Test {
protected:
    // The members are initialised before the body runs, so previousLogger holds the old logger by
    // the time the body replaces it.
    ArrayFileMappingTest()
        : directory(fs::temp_directory_path() / fs::unique_path("tessik-array-%%%%-%%%%-%%%%")),
          records(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16)),
          previousLogger(GetSpeedLogger()) {
        fs::create_directories(directory);
        GetSpeedLogger() = std::make_shared<spdlog::logger>("logger", records);
        // Lines come out as level and text, such as "error Error: ...", followed by the line end
        // that spdlog appends. The expected strings below contain all three.
        GetSpeedLogger()->set_pattern("%l %v");
    }
    // Runs after the test body's arrays are gone, so no mapping is left when the directory is
    // removed. Restoring the logger keeps later tests from writing into this recorder.
    ~ArrayFileMappingTest() override {
        GetSpeedLogger() = previousLogger;
        fs::remove_all(directory);
    }

    std::string PathOf(const std::string& name) const { return (directory / name).string(); }

    // Throws when the file does not exist, so tests that expect a missing file ask fs::exists
    // instead.
    static std::uint64_t LengthOf(const std::string& path) { return fs::file_size(path); }

    // count bytes from the start of the file, neither deleted nor kept from being cut.
    static std::uint8_t* MapBytes(Array& array, const std::string& file, std::uint64_t count,
                                  bool readOnly = false) {
        return static_cast<std::uint8_t*>(
            array.SetCapacityFileMapped(file, readOnly, U8(), 0, count, 0, false));
    }

    // The recorder keeps the last 16 messages, which is more than a test here logs.
    std::vector<std::string> LoggedLines() const { return records->last_formatted(); }

    fs::path directory;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> records;
    std::shared_ptr<spdlog::logger> previousLogger;
};

TEST_F(ArrayFileMappingTest, CreatesMissingFileOfRequiredLength) {
    const std::string file = PathOf("created.bin");
    Array array;
    auto* data = static_cast<std::uint16_t*>(
        array.SetCapacityFileMapped(file, false, U16(), 4096, 100, 0, false));
    ASSERT_NE(data, nullptr);
    // The offset counts too: 4096 + 100 * 2 = 4296.
    EXPECT_EQ(LengthOf(file), 4296U);
    EXPECT_EQ(array.GetSize(), 100U);
    EXPECT_EQ(array.GetCapacity(), 100U);
    EXPECT_EQ(array.GetStride(), 2U);
    EXPECT_EQ(array.GetAlignment(), 0U);
    EXPECT_FALSE(array.OwnsData());
    EXPECT_STREQ(array.GetFileName(), file.c_str());
    EXPECT_EQ(data[0], 0);
    // On a little-endian machine the low byte 0x41, an "A", is stored first.
    data[0] = 0x4241;  // "AB" at byte 4096
    array = Array();
    EXPECT_EQ(ReadFileBytes(file).substr(4096, 2), "AB");
    // Creating a missing file is a normal step of a writable mapping and must not be logged.
    EXPECT_TRUE(LoggedLines().empty());
}

TEST_F(ArrayFileMappingTest, ReadOnlyNeverCreatesOrLengthens) {
    const std::string missing = PathOf("missing.bin");
    const std::string shortFile = PathOf("short.bin");
    WriteFileBytes(shortFile, "abc");
    for (const std::string& file : {missing, shortFile}) {
        SCOPED_TRACE(file);
        Array array;
        // Gives the array storage to lose. The arguments are valid here and the failure comes from
        // the file, by which time the old storage has been released; RefusalsLeaveArrayUnchanged
        // covers arguments that are refused before that.
        array.SetCapacity(U8(), 4, 0);
        EXPECT_EQ(MapBytes(array, file, 4, true), nullptr);
        EXPECT_EQ(array.GetDataPtr(), nullptr);  // the old storage is gone
    }
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(ReadFileBytes(shortFile), "abc");
}

TEST_F(ArrayFileMappingTest, ExistingFileKeepsItsLengthAndBytes) {
    const std::string file = PathOf("existing.bin");
    WriteFileBytes(file, "0123456789");
    {
        Array array;
        // Maps bytes 2 to 5 only. All four elements stay in use, so releasing the array does not
        // cut the file behind them.
        auto* data =
            static_cast<char*>(array.SetCapacityFileMapped(file, false, U8(), 2, 4, 0, false));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(std::string(data, 4), "2345");
        data[0] = 'x';
    }
    EXPECT_EQ(ReadFileBytes(file), "01x3456789");

    Array reader;
    // Asks for deletion as well, and then sets a smaller size. On a writable mapping the first
    // would delete the file and the second would cut it; read-only access must rule out both.
    const auto* data =
        static_cast<const char*>(reader.SetCapacityFileMapped(file, true, U8(), 0, 10, 0, true));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(data, 10), "01x3456789");
    ASSERT_TRUE(reader.SetSize(3).IsOk());
    reader.ClearValues();  // a read-only mapping is not written
    reader = Array();
    EXPECT_EQ(ReadFileBytes(file), "01x3456789");  // neither cut nor deleted
}

TEST_F(ArrayFileMappingTest, ShortFileIsLengthenedKeepingItsBytes) {
    const std::string file = PathOf("short.bin");
    WriteFileBytes(file, "abc");
    Array array;
    auto* data = reinterpret_cast<char*>(MapBytes(array, file, 8));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(LengthOf(file), 8U);
    // The length is given explicitly because a string built from the literal alone would stop at
    // its first zero byte.
    EXPECT_EQ(std::string(data, 8), std::string("abc\0\0\0\0\0", 8));
}

TEST_F(ArrayFileMappingTest, StrideMapsWholeElements) {
    const std::string file = PathOf("strided.bin");
    Array array;
    // Ten elements of eight bytes need 80, which counts the gap after the last element as well.
    ASSERT_NE(array.SetCapacityFileMapped(file, false, U32(), 0, 10, 8, false), nullptr);
    EXPECT_EQ(LengthOf(file), 80U);
    EXPECT_EQ(array.GetStride(), 8U);
}

TEST_F(ArrayFileMappingTest, RefusalsLeaveArrayUnchanged) {
    const std::string file = PathOf("refused.bin");
    const std::uint64_t maxValue = std::numeric_limits<std::uint64_t>::max();
    struct Case {
        const char* what;
        const char* name;
        TypeInfo type;
        std::uint64_t offset;
        std::uint64_t count;
        std::uint64_t stride;
    };
    // The last three rows guard the arithmetic. Half the maximum times 4 exceeds 64 bits; an
    // offset 8 below the maximum plus 4 * 4 = 16 bytes wraps round; and maxValue / 2 + 1 is 2^63,
    // one more than a signed 64-bit file offset can hold.
    const Case rows[] = {
        {"stride below the element size", file.c_str(), U32(), 0, 10, 2},
        {"invalid type", file.c_str(), TypeInfo(), 0, 10, 0},
        {"no elements", file.c_str(), U32(), 0, 0, 0},
        {"no file name", "", U32(), 0, 10, 0},
        {"text elements", file.c_str(), Str(), 0, 10, 0},
        {"count times stride overflows", file.c_str(), U32(), 0, maxValue / 2, 4},
        {"offset plus length overflows", file.c_str(), U32(), maxValue - 8, 4, 0},
        {"length beyond a file offset", file.c_str(), U8(), maxValue / 2 + 1, 1, 0},
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(row.what);
        Array array;
        // Real storage beforehand makes the pointer comparison meaningful: a refused call must
        // neither free nor replace it.
        void* before = array.SetCapacity(U32(), 2, 0);
        EXPECT_EQ(array.SetCapacityFileMapped(row.name, false, row.type, row.offset, row.count,
                                              row.stride, false),
                  nullptr);
        EXPECT_EQ(array.GetDataPtr(), before);
    }
    // The file name was valid in most rows, so this shows that the arguments are checked before a
    // file is created.
    EXPECT_FALSE(fs::exists(file));
}

// The array's own storage goes before the file is opened: a name that is one of its own text
// elements must still name the file.
TEST_F(ArrayFileMappingTest, NameHeldByTheArrayItselfIsMapped) {
    const std::string file = PathOf("named-by-itself.bin");
    Array array = Testing::MakeArray<String>({file.c_str()});
    String* names = nullptr;
    std::uint64_t stride = 0;
    ASSERT_TRUE(array.GetDataPtr(names, stride));
    // The name passed in lies in the block this call frees, so it has to be copied first.
    // Afterwards names points at freed memory, which is why the checks use the separate string.
    EXPECT_NE(array.SetCapacityFileMapped(names[0], false, U8(), 0, 16, 0, false), nullptr);
    EXPECT_EQ(std::string(array.GetFileName()), file);
    EXPECT_EQ(LengthOf(file), 16U);
}

TEST_F(ArrayFileMappingTest, DeleteOnReleaseOnlyForWritableMapping) {
    const std::string file = PathOf("deleted.bin");
    {
        Array array;
        ASSERT_NE(array.SetCapacityFileMapped(file, false, U8(), 0, 16, 0, true), nullptr);
        // Shares the mapping, so emptying the first array is not the last release. The file goes
        // when this copy leaves the block.
        Array copy(array);
        array = Array();
        EXPECT_TRUE(fs::exists(file));  // the copy still holds it
    }
    EXPECT_FALSE(fs::exists(file));

    WriteFileBytes(file, std::string(16, 'r'));
    {
        Array readOnly;
        ASSERT_NE(readOnly.SetCapacityFileMapped(file, true, U8(), 0, 16, 0, true), nullptr);
    }
    EXPECT_EQ(LengthOf(file), 16U);  // a read-only mapping never deletes its file
}

TEST_F(ArrayFileMappingTest, LastReleaseCutsFileToElementsInUse) {
    struct Case {
        std::uint64_t size;
        std::uint64_t length;
    };
    // With 40 of 100 elements in use the file is cut to 8 + 40 * 2 = 88 bytes. With all 100 in use
    // nothing is cut, and the 92 bytes beyond the region's end at 208 stay as well.
    for (const Case& row : {Case{40, 8 + 40 * 2}, Case{100, 8 + 100 * 2}}) {
        SCOPED_TRACE(row.size);
        const std::string file = PathOf("cut.bin");
        WriteFileBytes(file, std::string(300, 'z'));  // bytes beyond the region go too when cut
        Array array;
        ASSERT_NE(array.SetCapacityFileMapped(file, false, U16(), 8, 100, 0, false), nullptr);
        ASSERT_TRUE(array.SetSize(row.size).IsOk());
        { Array copy(array); }
        EXPECT_EQ(LengthOf(file), 300U);  // not the last holder yet
        array = Array();
        EXPECT_EQ(LengthOf(file), row.size == 100 ? 300U : row.length);
        fs::remove(file);
    }
}

TEST_F(ArrayFileMappingTest, ShrinkOfSoleHolderRemapsAndCuts) {
    const std::string file = PathOf("shrink.bin");
    Array array;
    // Asks for deletion on release, so that the end of the test can tell whether shrinking passes
    // that flag on to the new mapping.
    auto* data = static_cast<std::uint16_t*>(
        array.SetCapacityFileMapped(file, false, U16(), 16, 100, 0, true));
    ASSERT_NE(data, nullptr);
    // Element 39 is the last one that survives a size of 40, so it shows whether the cut falls in
    // the right place.
    data[39] = 0x3939;
    ASSERT_TRUE(array.SetSize(40).IsOk());
    EXPECT_TRUE(StatusIs(array.ShrinkToSize(), 0, nullptr, kShrink));
    EXPECT_EQ(array.GetCapacity(), 40U);
    EXPECT_EQ(array.GetSize(), 40U);
    EXPECT_EQ(LengthOf(file), 16U + 40 * 2);
    // The pointer is fetched again because remapping may move the data; the one from before the
    // shrink is no longer valid.
    EXPECT_EQ(static_cast<std::uint16_t*>(array.GetDataPtr())[39], 0x3939);
    array = Array();
    EXPECT_FALSE(fs::exists(file));  // the delete flag survived the remapping
}

TEST_F(ArrayFileMappingTest, ShrinkThatHasNothingToDoSucceeds) {
    const std::string file = PathOf("keep.bin");
    WriteFileBytes(file, std::string(64, 'k'));
    Array full;
    void* fullData = MapBytes(full, file, 64);
    Array reader;
    void* readerData = MapBytes(reader, file, 64, true);
    ASSERT_TRUE(reader.SetSize(10).IsOk());
    Array owned = Testing::MakeArray<std::uint8_t>({1, 2});
    ASSERT_TRUE(owned.SetSize(1).IsOk());
    // Three reasons for having nothing to do: every element is in use, the mapping is read-only,
    // or the storage is not a file. Success must leave the pointers, the owned capacity and the
    // file length as they were.
    for (Array* array : {&full, &reader, &owned}) {
        EXPECT_TRUE(StatusIs(array->ShrinkToSize(), 0, nullptr, kShrink));
    }
    EXPECT_EQ(full.GetDataPtr(), fullData);
    EXPECT_EQ(reader.GetDataPtr(), readerData);
    EXPECT_EQ(owned.GetCapacity(), 2U);
    EXPECT_EQ(LengthOf(file), 64U);
}

// Cutting the file under the other holder's mapping would make its reads fault.
TEST_F(ArrayFileMappingTest, ShrinkOfSharedMappingKeepsFileForOtherHolders) {
    const std::string file = PathOf("shared.bin");
    Array array;
    auto* data = MapBytes(array, file, 100);
    ASSERT_NE(data, nullptr);
    data[99] = 9;
    Array other(array);
    // The size belongs to each array and not to the shared mapping, so the two holders can have 40
    // and 10 elements in use.
    ASSERT_TRUE(array.SetSize(40).IsOk());
    ASSERT_TRUE(other.SetSize(10).IsOk());
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(StatusIs(array.ShrinkToSize(), 0, nullptr, kShrink));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Warning: Shrinking a file that someone else references (?).");
    // The shrunk array now has a smaller mapping of its own, while the other still reads byte 99
    // through the old one.
    EXPECT_EQ(array.GetCapacity(), 40U);
    EXPECT_EQ(static_cast<std::uint8_t*>(other.GetDataPtr())[99], 9);
    other = Array();  // the shrunk mapping still covers 40 bytes: no cut to 10
    EXPECT_EQ(LengthOf(file), 100U);
    EXPECT_EQ(static_cast<std::uint8_t*>(array.GetDataPtr())[39], 0);
}

TEST_F(ArrayFileMappingTest, FileStaysWhileAnotherArrayMapsIt) {
    const std::string file = PathOf("twice.bin");
    Array first;
    ASSERT_NE(MapBytes(first, file, 100), nullptr);
    Array second;
    // A second mapping of the same file and not a copy of the first array, so the first array's
    // holders alone cannot tell that the file is still needed.
    auto* data = MapBytes(second, file, 100);
    ASSERT_TRUE(first.SetSize(10).IsOk());
    first = Array();
    EXPECT_EQ(LengthOf(file), 100U);
    EXPECT_EQ(data[99], 0);  // would fault had the file been cut to 10 bytes
    ASSERT_TRUE(second.SetSize(20).IsOk());
    // No other mapping is left, so this release does cut, to the 20 elements in use.
    second = Array();
    EXPECT_EQ(LengthOf(file), 20U);
}

TEST_F(ArrayFileMappingTest, ShrinkOfSharedMappingWhoseFileIsGone) {
    const std::string file = PathOf("vanished.bin");
    Array array;
    ASSERT_NE(MapBytes(array, file, 100), nullptr);
    Array other(array);
    ASSERT_TRUE(array.SetSize(40).IsOk());
    // Removing the name leaves the existing mapping readable, but shrinking a shared mapping has
    // to open the file again by its name.
    fs::remove(file);
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(StatusIs(array.ShrinkToSize(), -1,
                         "Faild to shrink file-mapped storage. Could not open the file.", kShrink));
    ::testing::internal::GetCapturedStdout();
    // A failed shrink costs the array its storage, while the other holder keeps the old mapping.
    EXPECT_EQ(array.GetDataPtr(), nullptr);
    EXPECT_NE(other.GetDataPtr(), nullptr);
}

TEST_F(ArrayFileMappingTest, ShrinkWhoseRemappingFails) {
    const fs::path subdirectory = directory / "sub";
    fs::create_directories(subdirectory);
    const std::string file = (subdirectory / "gone.bin").string();
    Array array;
    ASSERT_NE(MapBytes(array, file, 100), nullptr);
    ASSERT_TRUE(array.SetSize(40).IsOk());
    // The whole directory goes, because a writable mapping would simply create a missing file
    // again and the remapping would succeed.
    fs::remove_all(subdirectory);
    EXPECT_TRUE(
        StatusIs(array.ShrinkToSize(), -1, "Faild to shrink file-mapped storage.", kShrink));
    EXPECT_EQ(array.GetDataPtr(), nullptr);
    // The remapping logs why it could not open the file, in addition to the status returned here.
    EXPECT_EQ(LoggedLines().size(), 1U);
}

TEST_F(ArrayFileMappingTest, FileThatCannotBeCreatedIsLogged) {
    const std::string file = PathOf("no/such/directory/file.bin");
    Array array;
    EXPECT_EQ(MapBytes(array, file, 4), nullptr);
    const std::vector<std::string> lines = LoggedLines();
    ASSERT_EQ(lines.size(), 1U);
    // Missing directories are not created along with the file, so opening fails with errno 2.
    EXPECT_EQ(lines[0], "error Error: Failed to open \"" + file +
                            "\" for writing (wb). Errno = 2: No such file or directory.\n");
}

// Only a missing file is created. A length that cannot be read for another reason says nothing
// about the file: "wb" would have written into the null device, and would cut a real file.
TEST_F(ArrayFileMappingTest, UnreadableLengthFailsWithItsMessage) {
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly);
        // The recorder is not emptied between the two rounds, so each one counts from where the
        // last left off.
        const std::size_t linesBefore = LoggedLines().size();
        Array array;
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(MapBytes(array, "/dev/null", 4, readOnly), nullptr);
        // This failure belongs in the log only; standard output is where a failed mapping call
        // reports, as the next test shows.
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(array.GetDataPtr(), nullptr);
        const std::vector<std::string> lines = LoggedLines();
        ASSERT_EQ(lines.size(), linesBefore + 1);
        EXPECT_EQ(lines.back(),
                  "error Error: Failed to read the length of \"/dev/null\": "
                  "Operation not permitted.\n");
    }
}

TEST_F(ArrayFileMappingTest, MappingFailureIsPrinted) {
    // A kernel attribute file reports a length but cannot be mapped.
    const char* attribute = "/sys/devices/system/cpu/online";
    // The attribute exists only where the kernel provides it, so its absence skips the test
    // instead of failing it.
    if (!fs::exists(attribute)) {
        GTEST_SKIP() << attribute << " is not there";
    }
    Array array;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(MapBytes(array, attribute, 1, true), nullptr);
    // Only a non-empty text with a line end is asked for, as its wording is not fixed here.
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(printed.empty());
    EXPECT_EQ(printed.back(), '\n');
    EXPECT_EQ(array.GetDataPtr(), nullptr);
}

// One thread drops the last mapping of a file with fewer elements in use, which cuts it, while
// another maps the whole file and reads its last byte. The cut must come wholly before that
// mapping (which then lengthens the file again) or not at all: a cut below the live mapping
// makes the read a bus error.
TEST_F(ArrayFileMappingTest, CutNeverLandsUnderAMappingOfAnotherThread) {
    const std::string file = PathOf("raced.bin");
    constexpr int kRounds = 3000;
    // With pages of 4 KiB this spans 16 of them. After a cut to one byte, the last byte lies on a
    // page wholly beyond the file's end, where a read faults; within the first page it would
    // quietly read as zero.
    constexpr std::uint64_t kLength = 1 << 16;
    std::atomic<int> round{0};
    std::atomic<int> mappedRounds{0};
    std::thread mapper([&] {
        for (int expected = 1; expected <= kRounds; ++expected) {
            // Spins instead of sleeping so that the mapping starts as close as possible to the
            // other thread's release. The test is "less than" because the main thread does not
            // wait and may already be rounds ahead.
            while (round.load() < expected) {
            }
            // All elements stay in use here, so this array's own release never cuts the file.
            Array array;
            const std::uint8_t* data = MapBytes(array, file, kLength);
            if (data != nullptr && data[kLength - 1] == 0) {
                ++mappedRounds;
            }
        }
    });
    for (int i = 1; i <= kRounds; ++i) {
        Array array;
        // A failed ASSERT would leave the function while the thread is still joinable, which
        // terminates the program, and would leave the mapper spinning for a round that never
        // comes.
        EXPECT_NE(MapBytes(array, file, kLength), nullptr);
        EXPECT_TRUE(array.SetSize(1).IsOk());
        // Announces the round just before the array goes out of scope, so its release, which may
        // cut the file to one byte, runs against the other thread's mapping.
        round.store(i);
    }
    mapper.join();
    // Each round must have mapped the file and read a zero; a failed mapping is not counted.
    EXPECT_EQ(mappedRounds.load(), kRounds);
}

TEST_F(ArrayFileMappingTest, CopiesShareMappingAndDetachLeavesIt) {
    const std::string file = PathOf("shared.bin");
    Array array;
    auto* data = MapBytes(array, file, 8);
    ASSERT_NE(data, nullptr);
    data[0] = 'm';
    Array copy(array);
    EXPECT_EQ(copy.GetDataPtr(), data);
    EXPECT_STREQ(copy.GetFileName(), file.c_str());
    ASSERT_TRUE(copy.SetSize(2).IsOk());
    // Moves the copy's two used elements into memory of its own, so it loses the file name and its
    // capacity becomes 2.
    copy.Detach();
    EXPECT_TRUE(copy.OwnsData());
    EXPECT_STREQ(copy.GetFileName(), "");
    EXPECT_EQ(copy.GetCapacity(), 2U);
    EXPECT_EQ(static_cast<std::uint8_t*>(copy.GetDataPtr())[0], 'm');
    // The detached copy no longer counts as a holder, so its size of 2 must not cut the file.
    copy = Array();
    EXPECT_EQ(LengthOf(file), 8U);
    array = Array();
    EXPECT_EQ(LengthOf(file), 8U);  // all 8 were in use
}

}  // namespace
}  // namespace Qel
