#include "FixtureRecorder.h"

#include <map>

namespace Qel::Testing {
namespace {

struct EventRecord {
    int count = 0;
    const void* lastSubject = nullptr;
};

// Never destroyed: plug-ins record their unloading while the process exits, possibly after this
// library's own statics are gone.
std::map<std::string, EventRecord>& Events() {
    static auto* events = new std::map<std::string, EventRecord>();
    return *events;
}

EventRecord Lookup(const std::string& event) {
    const auto found = Events().find(event);
    return found != Events().end() ? found->second : EventRecord{};
}

}  // namespace

void RecordFixtureEvent(const std::string& event, const void* subject) {
    EventRecord& record = Events()[event];
    ++record.count;
    record.lastSubject = subject;
}

int FixtureEventCount(const std::string& event) {
    return Lookup(event).count;
}

const void* LastFixtureSubject(const std::string& event) {
    return Lookup(event).lastSubject;
}

}  // namespace Qel::Testing
