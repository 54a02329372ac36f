#include "FixtureRecorder.h"

#include <map>
#include <string>

namespace {

// Never destroyed: plug-ins record their deletion while the process exits, possibly after this
// library's own statics are gone.
std::map<std::string, int>& Events() {
    static auto* events = new std::map<std::string, int>();
    return *events;
}

}  // namespace

void TessikFixtureRecord(const char* event) {
    ++Events()[event];
}

int TessikFixtureCount(const char* event) {
    const auto found = Events().find(event);
    return found != Events().end() ? found->second : 0;
}
