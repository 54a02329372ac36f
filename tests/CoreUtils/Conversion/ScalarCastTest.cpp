/*
 * Checks conversions between the scalar types against an exact model kept in long double, so a
 * wrong range or rounding in the library cannot hide in the expected value. RangeOf and Holds
 * state which values a destination can represent, BoundaryValues supplies the candidates, and
 * SourceHolds drops those that the source type itself cannot store. Most tests send them through
 * Convert, while a few call CastCopyTemplate or CastHelper directly to reach counts and ids that
 * Convert does not pass. Destinations start from a known fill and are compared whole after a
 * refusal, because a refused run must leave the buffer unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include "ConversionTestSupport.h"
#include "Qel/CastHelper.h"
#include "Qel/DataEntry.h"
#include "StatusAssertions.h"

namespace Qel {
namespace {

using Testing::Components;
using Testing::PairFunction;
using Testing::SameValue;
using Testing::StatusIs;
using Testing::Wide;
using Id = TypeIdEnum;

// The pair tests loop over this list twice, giving 11 x 11 pairs. A type left out here is tested
// neither as source nor as destination, and its limits also drop out of BoundaryValues.
constexpr Id kScalarIds[] = {Id::Bool,  Id::UInt8,  Id::Int8,  Id::UInt16,  Id::Int16,  Id::UInt32,
                             Id::Int32, Id::UInt64, Id::Int64, Id::Float32, Id::Float64};

bool IsFloat(Id id) {
    return id == Id::Float32 || id == Id::Float64;
}

// The range of an integer type, or whether a float type holds a value exactly.
struct IntegerRange {
    // Both ends are inclusive and exact in Wide, so they can be compared with a value directly.
    Wide min;
    Wide max;
};

// Meant for integer ids and Bool. Callers must sort out the float types first, since those would
// reach the default and be given the Int64 range.
IntegerRange RangeOf(Id id) {
    switch (id) {
        case Id::Bool:
            return {0, 1};
        case Id::UInt8:
            return {0, 255};
        case Id::Int8:
            return {-128, 127};
        case Id::UInt16:
            return {0, 65535};
        case Id::Int16:
            return {-32768, 32767};
        case Id::UInt32:
            return {0, 4294967295.0L};
        case Id::Int32:
            return {-2147483648.0L, 2147483647.0L};
        case Id::UInt64:
            return {0, 18446744073709551615.0L};
        // Int64 is the one integer id without a case of its own.
        default:
            return {-9223372036854775808.0L, 9223372036854775807.0L};
    }
}

// The rule the whole matrix follows: a value passes exactly when the destination holds it
// exactly; f64 to f32 alone rounds and passes everything.
bool Holds(Id to, Wide value) {
    // NaN is refused here even for float destinations. The callers that need it to pass,
    // SourceHolds and the float-to-float part of the matrix, allow it themselves.
    if (std::isnan(value)) {
        return false;
    }
    if (to == Id::Float32) {
        // A round trip shows whether the value is exact: 16777217 becomes 16777216 as a float and
        // no longer matches, while 16777216 does. An infinity is held as itself, but a finite
        // value too large for a float is not.
        return std::isinf(value) || static_cast<Wide>(static_cast<float>(value)) == value;
    }
    if (to == Id::Float64) {
        return std::isinf(value) || static_cast<Wide>(static_cast<double>(value)) == value;
    }
    const IntegerRange range = RangeOf(to);
    // The floor comparison rejects fractions such as 2.5. Infinities equal their own floor, so it
    // is the range test that rejects them. Negative zero compares equal to 0 and therefore passes
    // for unsigned types too.
    return std::floor(value) == value && value >= range.min && value <= range.max;
}

// Values near every boundary of every type; each source type uses those it holds itself.
std::vector<Wide> BoundaryValues() {
    // Both zeros are listed because they compare equal yet have different bits in a float source.
    // Duplicates among the values gathered below do no harm; they just repeat a check.
    std::vector<Wide> values = {0,
                                -0.0L,
                                1,
                                -1,
                                2,
                                0.5L,
                                -0.5L,
                                2.5L,
                                0.1L,
                                1e300L,
                                std::numeric_limits<Wide>::infinity(),
                                -std::numeric_limits<Wide>::infinity(),
                                std::numeric_limits<Wide>::quiet_NaN()};
    for (const Id id : kScalarIds) {
        if (IsFloat(id)) {
            continue;
        }
        const IntegerRange range = RangeOf(id);
        // For UInt8 this adds 0, 255, -1, 256, -0.5, 255.5 and 254.5, so each limit is approached
        // from both sides and by half steps. Near 2^64 a half step no longer fits the 64-bit
        // significand and rounds to a whole number.
        values.insert(values.end(), {range.min, range.max, range.min - 1, range.max + 1,
                                     range.min - 0.5L, range.max + 0.5L, range.max - 0.5L});
    }
    // The exponents surround the 24-bit significand of float, the 53-bit significand of double and
    // the widths of the larger integers. For example, 2^24 + 1 and 2^53 + 1 are the first positive
    // integers that float and double respectively cannot hold.
    for (const int bits : {22, 23, 24, 31, 51, 52, 53, 63, 64}) {
        const Wide power = std::ldexp(Wide{1}, bits);
        values.insert(values.end(), {power, power + 1, power - 1, -power, -power - 1, power + 0.5L,
                                     power - 0.5L, -power + 0.5L});
        // The float neighbours of the power: the largest below it in each float type.
        values.push_back(std::nextafter(static_cast<float>(power), 0.0f));
        // For 2^63 this is 2^63 - 1024, the largest double that still fits Int64, whereas 2^63
        // itself does not.
        values.push_back(std::nextafter(static_cast<double>(power), 0.0));
    }
    return values;
}

// A candidate that the source type would alter has to be skipped: storing it would test another
// value, and casting an out-of-range float to an integer is undefined. NaN is let through for
// float sources because Holds refuses it.
bool SourceHolds(Id from, Wide value) {
    if (IsFloat(from)) {
        return std::isnan(value) || Holds(from, value);
    }
    return Holds(from, value);
}

// Describes both sides as count rows by one column, so their dimensions agree and the outcome
// depends on the values alone. The count is a std::uint8_t, which limits a run to 255 values;
// longer runs call CastHelper directly.
Status Convert(Id from, const Components& source, Id to, Components& destination,
               std::uint8_t count) {
    return DataEntry::CopyDataWithCasting(TypeInfo(from, count, 1), source.Data(),
                                          TypeInfo(to, count, 1), destination.Data());
}

// Takes every pair through every boundary value its source can store. The model predicts success
// or refusal, and the function text must name the pair in both outcomes.
TEST(ScalarCastTest, EveryPairPassesExactlyTheValuesItsDestinationHolds) {
    for (const Id from : kScalarIds) {
        for (const Id to : kScalarIds) {
            for (const Wide value : BoundaryValues()) {
                if (!SourceHolds(from, value)) {
                    continue;
                }
                SCOPED_TRACE(PairFunction(from, to) + " of " + std::to_string(value));
                // The vector type is spelled out because a single braced value would select the
                // constructor that takes a count.
                const Components source(from, std::vector<Wide>{value});
                Components destination(to, 1);
                const auto untouched = destination.Bytes();
                const Status result = Convert(from, source, to, destination, 1);
                // Between the float types nothing is refused: f32 to f64 is exact, f64 to f32
                // rounds.
                const bool rounds = from == Id::Float64 && to == Id::Float32;
                // Equal types and float-to-float pairs are accepted before Holds is asked, as it
                // would refuse NaN. For the rest, 256 from Int16 passes to UInt16 but not to
                // UInt8.
                const bool passes =
                    from == to || (IsFloat(from) && IsFloat(to)) || Holds(to, source.Load(0));
                EXPECT_EQ(result.IsOk(), passes);
                EXPECT_STREQ(result.GetFunction(), PairFunction(from, to).c_str());
                EXPECT_STREQ(result.GetMessage(), "");
                if (!passes) {
                    EXPECT_EQ(destination.Bytes(), untouched);
                } else if (rounds) {
                    // The value is exactly a double at this point, so casting it from Wide rounds
                    // once, just as the conversion from double does.
                    EXPECT_TRUE(SameValue(destination.Load(0), static_cast<float>(value)));
                } else {
                    EXPECT_TRUE(SameValue(destination.Load(0), source.Load(0)));
                }
            }
        }
    }
}

// Calls CastCopyTemplate directly with a count of 0 while the type still describes one component.
// The count argument must win: nothing is written, yet the status carries the text of the chosen
// pair.
TEST(ScalarCastTest, CountZeroSucceedsWithThePairsOwnFunctionText) {
    for (const Id from : kScalarIds) {
        for (const Id to : kScalarIds) {
            SCOPED_TRACE(PairFunction(from, to));
            const Components source(from, 1);
            Components destination(to, 1);
            const auto untouched = destination.Bytes();
            // VisitTypeId turns the runtime id into a type tag, which gives the source pointer its
            // static type. The last callable takes no tag and merely supplies a Status for the
            // case where no type is selected.
            const Status result = detail::VisitTypeId(
                from,
                [&](auto tag) {
                    using From = typename decltype(tag)::type;
                    return CastCopyTemplate(static_cast<const From*>(source.Data()),
                                            TypeInfo(to, 1, 1), destination.Data(), 0);
                },
                [] { return Status(); });
            EXPECT_TRUE(StatusIs(result, 0, nullptr, PairFunction(from, to).c_str()));
            EXPECT_EQ(destination.Bytes(), untouched);
        }
    }
}

// A default TypeInfo names no destination type, so no pair can be chosen and the status carries
// the dispatcher's own text. This holds for a count of 0 as well, unlike the empty run to a valid
// type above.
TEST(ScalarCastTest, AnInvalidDestinationIdFailsForEverySource) {
    for (const Id from : kScalarIds) {
        SCOPED_TRACE(static_cast<int>(from));
        const Components source(from, 1);
        Components destination(Id::UInt8, 1);
        const auto untouched = destination.Bytes();
        for (const std::uint64_t count : {0, 1}) {
            const Status result = detail::VisitTypeId(
                from,
                [&](auto tag) {
                    using From = typename decltype(tag)::type;
                    return CastCopyTemplate(static_cast<const From*>(source.Data()), TypeInfo(),
                                            destination.Data(), count);
                },
                [] { return Status(); });
            EXPECT_TRUE(StatusIs(result, -1, nullptr, "Qel::CastCopyTemplate"));
        }
        EXPECT_EQ(destination.Bytes(), untouched);
    }
}

// Which test refuses: N negative source, S negative result, R round trip, B truth value.
enum class Refusal { None, N, S, R, B };

// One row is one run of values, converted in a single call. A passing row must list an expected
// value for each input, since the comparison stops at the end of that list.
struct RunCase {
    Id from;
    Id to;
    std::vector<Wide> values;
    Refusal refusedBy;
    std::vector<Wide> expected;  // for a run that passes
};

// S and R are told apart by what truncation leaves. UInt16 200 becomes -56 as Int8, a negative
// result, so S refuses it; 300 becomes 44, which is not negative but differs from 300, so R does.
// In the same way UInt32 40000 becomes -25536 as Int16, and 70000 becomes 4464.
const RunCase kRunCases[] = {
    {Id::Int8, Id::UInt8, {-1}, Refusal::N, {}},
    {Id::Int8, Id::UInt8, {0, 127}, Refusal::None, {0, 127}},
    {Id::UInt8, Id::Int8, {128}, Refusal::S, {}},
    {Id::UInt8, Id::Int8, {127}, Refusal::None, {127}},
    {Id::Int16, Id::Int8, {-129}, Refusal::R, {}},
    {Id::Int16, Id::Int8, {128}, Refusal::R, {}},
    {Id::Int16, Id::Int8, {-128, 127}, Refusal::None, {-128, 127}},
    {Id::UInt16, Id::Int8, {200}, Refusal::S, {}},
    {Id::UInt16, Id::Int8, {300}, Refusal::R, {}},
    {Id::UInt32, Id::Int32, {2147483648.0L}, Refusal::S, {}},
    {Id::UInt64, Id::Int64, {9223372036854775808.0L}, Refusal::S, {}},
    {Id::Int64, Id::UInt64, {-1}, Refusal::N, {}},
    {Id::Int32, Id::UInt64, {0, 2147483647}, Refusal::None, {0, 2147483647}},
    {Id::Int32, Id::Float32, {16777216, -2147483648.0L}, Refusal::None, {16777216, -2147483648.0L}},
    {Id::Int32, Id::Float32, {16777217}, Refusal::R, {}},
    {Id::Int32, Id::Float32, {2147483647}, Refusal::R, {}},
    {Id::UInt64, Id::Float64, {9007199254740993.0L}, Refusal::R, {}},
    {Id::UInt64, Id::Float64, {9223372036854775808.0L}, Refusal::None, {9223372036854775808.0L}},
    {Id::UInt64, Id::Float64, {18446744073709551615.0L}, Refusal::R, {}},
    {Id::Int64, Id::Float64, {9223372036854775807.0L}, Refusal::R, {}},
    {Id::Float32, Id::Int32, {2.5}, Refusal::R, {}},
    {Id::Float32, Id::Int32, {-0.0L, -2147483648.0L}, Refusal::None, {0, -2147483648.0L}},
    {Id::Float32, Id::Int32, {2147483648.0L}, Refusal::R, {}},
    {Id::Float32, Id::Int32, {std::numeric_limits<Wide>::quiet_NaN()}, Refusal::R, {}},
    {Id::Float32, Id::Int32, {std::numeric_limits<Wide>::infinity()}, Refusal::R, {}},
    {Id::Float64, Id::UInt8, {-0.5}, Refusal::N, {}},
    {Id::Float64, Id::UInt8, {255}, Refusal::None, {255}},
    {Id::Float64, Id::UInt8, {256}, Refusal::R, {}},
    {Id::Float64, Id::UInt8, {std::numeric_limits<Wide>::quiet_NaN()}, Refusal::R, {}},
    // The N pass covers the whole run before the R pass starts.
    {Id::Float64, Id::UInt8, {300, -1}, Refusal::N, {}},
    // S and R run value by value: the first value decides.
    {Id::UInt32, Id::Int16, {40000}, Refusal::S, {}},
    {Id::UInt32, Id::Int16, {70000}, Refusal::R, {}},
    {Id::UInt32, Id::Int16, {70000, 40000}, Refusal::R, {}},
    {Id::UInt32, Id::Int16, {40000, 70000}, Refusal::S, {}},
    {Id::Float32, Id::UInt64, {9223372036854775808.0L}, Refusal::None, {9223372036854775808.0L}},
    {Id::Float32, Id::UInt64, {18446744073709551616.0L}, Refusal::R, {}},
    {Id::Float64,
     Id::Float32,
     {1e300L, std::numeric_limits<Wide>::quiet_NaN()},
     Refusal::None,
     {std::numeric_limits<Wide>::infinity(), std::numeric_limits<Wide>::quiet_NaN()}},
    {Id::Int32, Id::Bool, {2}, Refusal::B, {}},
    {Id::Int32, Id::Bool, {-1}, Refusal::B, {}},
    {Id::Int8, Id::Bool, {-1}, Refusal::B, {}},
    {Id::Float64, Id::Bool, {1.0, -0.0L, 0}, Refusal::None, {1, 0, 0}},
    {Id::Float64, Id::Bool, {0.5}, Refusal::B, {}},
    {Id::Float64, Id::Bool, {std::numeric_limits<Wide>::quiet_NaN()}, Refusal::B, {}},
    {Id::Bool, Id::Float64, {1, 0}, Refusal::None, {1.0, 0.0}},
    // Only the last value fails; nothing at all may be written.
    {Id::Int32, Id::UInt8, {1, 2, 3, 4, 5, 6, 7, 256}, Refusal::R, {}},
    {Id::Int16, Id::UInt32, {1, 2, 3, 4, 5, 6, 7, -1}, Refusal::N, {}},
};

TEST(ScalarCastTest, RunsPassWholeOrAreRefusedByTheirFirstFailingTest) {
    for (const RunCase& c : kRunCases) {
        SCOPED_TRACE(PairFunction(c.from, c.to) + " of " + std::to_string(c.values.size()) +
                     " values starting with " + std::to_string(c.values[0]));
        const Components source(c.from, c.values);
        Components destination(c.to, c.values.size());
        const auto untouched = destination.Bytes();
        const auto count = static_cast<std::uint8_t>(c.values.size());
        const Status result = Convert(c.from, source, c.to, destination, count);
        const std::string function = PairFunction(c.from, c.to);
        EXPECT_TRUE(
            StatusIs(result, c.refusedBy == Refusal::None ? 0 : -1, nullptr, function.c_str()));
        if (c.refusedBy != Refusal::None) {
            // The whole buffer is compared, so values converted ahead of the failing one must not
            // have been written either.
            EXPECT_EQ(destination.Bytes(), untouched);
            continue;
        }
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_TRUE(SameValue(destination.Load(i), c.expected[i])) << "value " << i;
        }
    }
}

// Each test reports from a line of its own: within a pair, refusals by the same test share a
// line and refusals by different tests do not.
TEST(ScalarCastTest, TheReportingLineTellsWhichTestRefused) {
    // For each pair, maps a refusing test to the line it first reported. Pairs are kept apart, so
    // nothing is asserted about lines shared between different pairs.
    std::map<std::pair<Id, Id>, std::map<Refusal, int>> linesByPair;
    for (const RunCase& c : kRunCases) {
        if (c.refusedBy == Refusal::None) {
            continue;
        }
        SCOPED_TRACE(PairFunction(c.from, c.to) + " starting with " + std::to_string(c.values[0]));
        const Components source(c.from, c.values);
        Components destination(c.to, c.values.size());
        const int line =
            Convert(c.from, source, c.to, destination, static_cast<std::uint8_t>(c.values.size()))
                .GetLine();
        auto& lines = linesByPair[{c.from, c.to}];
        // An existing entry survives emplace, so known refers to the first line seen for this
        // refusal and later rows are compared with that.
        const auto known = lines.emplace(c.refusedBy, line).first;
        EXPECT_EQ(known->second, line);
        // Each row is checked against the refusals recorded so far, which over the whole table
        // compares every two different refusals of a pair.
        for (const auto& [refusal, otherLine] : lines) {
            if (refusal != c.refusedBy) {
                EXPECT_NE(otherLine, line);
            }
        }
    }
}

// Long runs go through the vectorised passes in blocks and a tail: a failing value anywhere,
// or hundreds of them, must still refuse the whole run.
template <typename From, typename To>
void ExpectLongRunsWholeOrRefused(From good, From bad, To converted) {
    // 1001 is 31 x 32 + 9 and also 62 x 16 + 9, so blocks of either size leave a tail of nine
    // values.
    constexpr std::size_t kCount = 1001;
    // std::vector<bool> has no data(): truth values are kept as bytes.
    using Stored = std::conditional_t<std::is_same_v<To, bool>, unsigned char, To>;
    // The sentinel must differ from the converted value, or a stray write would go unnoticed. It
    // is 1 unless the conversion yields 1, in which case it is 2.
    const Stored sentinel = static_cast<Stored>(converted) == Stored{1} ? Stored{2} : Stored{1};
    const std::vector<Stored> untouched(kCount, sentinel);
    std::vector<Stored> destination = untouched;
    const auto copy = [&](const std::vector<From>& source) {
        return CastHelper<From, To>::Copy(source.data(), reinterpret_cast<To*>(destination.data()),
                                          kCount);
    };
    ASSERT_TRUE(copy(std::vector<From>(kCount, good)).IsOk());
    EXPECT_EQ(destination, std::vector<Stored>(kCount, static_cast<Stored>(converted)));
    // Covers the first values, both sides of the edges at 16 and 32, and the last two values,
    // which lie in the tail.
    for (const std::size_t position : {0, 1, 15, 16, 31, 32, 999, 1000}) {
        SCOPED_TRACE(position);
        std::vector<From> source(kCount, good);
        source[position] = bad;
        // The successful run above filled the destination with converted values, so the sentinel
        // has to be restored before a refusal can be checked.
        destination = untouched;
        EXPECT_FALSE(copy(source).IsOk());
        EXPECT_EQ(destination, untouched);
    }
    destination = untouched;
    EXPECT_FALSE(copy(std::vector<From>(kCount, bad)).IsOk());
    EXPECT_EQ(destination, untouched);
}

// Each bad value lies close to what the destination can hold. As Int16, 32768 wraps to -32768, the
// very value the good input gives; 2^53 + 1 and 2^24 + 1 just miss double and float; and 256 has a
// zero low byte, so cutting it to one byte would make it look like false.
TEST(ScalarCastTest, LongRunsAreRefusedWhereverTheyFail) {
    ExpectLongRunsWholeOrRefused<std::int32_t, std::int16_t>(-32768, 32768, -32768);
    ExpectLongRunsWholeOrRefused<std::int8_t, std::uint8_t>(7, -1, 7);
    ExpectLongRunsWholeOrRefused<std::uint8_t, std::int8_t>(127, 128, 127);
    ExpectLongRunsWholeOrRefused<std::uint64_t, double>(1ULL << 63, (1ULL << 53) + 1, 0x1p63);
    ExpectLongRunsWholeOrRefused<std::int64_t, float>(-(1LL << 40), (1LL << 24) + 1, -0x1p40f);
    ExpectLongRunsWholeOrRefused<double, std::uint8_t>(255.0, 255.5, 255);
    ExpectLongRunsWholeOrRefused<float, std::int64_t>(-0x1p63f, 0x1p63f, INT64_MIN);
    ExpectLongRunsWholeOrRefused<float, bool>(1.0f, 2.0f, true);
    ExpectLongRunsWholeOrRefused<std::uint16_t, bool>(0, 256, false);
}

TEST(ScalarCastTest, FloatNarrowingRoundsToNearest) {
    // The last value, 1 + 2^-24, is exact as a double and lies midway between the floats 1 and 1 +
    // 2^-23.
    const Components source(Id::Float64, {0.1L, -1e300L, 1.0L + std::ldexp(1.0L, -24)});
    Components destination(Id::Float32, 3);
    ASSERT_TRUE(Convert(Id::Float64, source, Id::Float32, destination, 3).IsOk());
    EXPECT_EQ(destination.Load(0), static_cast<Wide>(0.1f));
    // A finite value beyond the float range becomes an infinity of the same sign and is not
    // refused.
    EXPECT_EQ(destination.Load(1), -std::numeric_limits<Wide>::infinity());
    EXPECT_EQ(destination.Load(2), 1.0L);  // a tie goes to even
}

TEST(ScalarCastTest, StoredTruthBytesOtherThanOneReadAsTrue) {
    // The byte is stored as UInt8, because storing 2 through the Bool type would already turn it
    // into 1. Convert then reads it as Bool, and the result must be 1, not 2.
    const Components source(Id::UInt8, std::vector<Wide>{2});
    Components destination(Id::Int32, 1);
    ASSERT_TRUE(Convert(Id::Bool, source, Id::Int32, destination, 1).IsOk());
    EXPECT_EQ(destination.Load(0), 1);
}

}  // namespace
}  // namespace Qel
