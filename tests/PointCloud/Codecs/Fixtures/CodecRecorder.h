#pragma once

#include "FixtureRecorder.h"

// What the fixture codec libraries record in the shared fixture recorder: the codecs they make
// and delete, of whichever library, so that a test sees them though it never links one.
namespace CodecFixtures {

inline constexpr const char* kCodecMade = "codec:made";
inline constexpr const char* kCodecDeleted = "codec:deleted";

struct CodecRecord {
    int made = 0;
    int deleted = 0;
    const void* lastMade = nullptr;
    const void* lastDeleted = nullptr;
};

inline void RecordMade(const void* codec) {
    Qel::Testing::RecordFixtureEvent(kCodecMade, codec);
}

inline void RecordDeleted(const void* codec) {
    Qel::Testing::RecordFixtureEvent(kCodecDeleted, codec);
}

inline CodecRecord GetCodecRecord() {
    using namespace Qel::Testing;
    return {FixtureEventCount(kCodecMade), FixtureEventCount(kCodecDeleted),
            LastFixtureSubject(kCodecMade), LastFixtureSubject(kCodecDeleted)};
}

}  // namespace CodecFixtures
