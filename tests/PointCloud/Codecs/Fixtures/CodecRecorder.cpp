/*
 * Keeps one record, private to this source, of how many codecs were made and deleted and which
 * came last.
 */
#include "CodecRecorder.h"

namespace CodecFixtures {
namespace {

CodecRecord record;

}  // namespace

void RecordMade(const void* codec) {
    ++record.made;
    record.lastMade = codec;
}

void RecordDeleted(const void* codec) {
    ++record.deleted;
    record.lastDeleted = codec;
}

CodecRecord GetCodecRecord() {
    return record;
}

}  // namespace CodecFixtures
