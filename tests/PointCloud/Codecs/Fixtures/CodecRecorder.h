#pragma once

// Counts what the fixture codec libraries do, in a library of its own that the tests and the
// fixtures share, so that a test sees the makes and deletes of libraries it never links.
#define CODEC_RECORDER_API __attribute__((visibility("default")))

namespace CodecFixtures {

struct CodecRecord {
    int made = 0;
    int deleted = 0;
    const void* lastMade = nullptr;
    const void* lastDeleted = nullptr;
};

CODEC_RECORDER_API void RecordMade(const void* codec);
CODEC_RECORDER_API void RecordDeleted(const void* codec);
CODEC_RECORDER_API CodecRecord GetCodecRecord();

}  // namespace CodecFixtures
