#pragma once

#include <string>

// A small shared library that the loadable fixtures (plug-ins, codec libraries) and their tests
// all link, so that a test sees what happened inside a library it loads at run time and never
// links. An event is a text; each is counted, with the subject it was last recorded for.
namespace Qel::Testing {

void RecordFixtureEvent(const std::string& event, const void* subject = nullptr);

int FixtureEventCount(const std::string& event);

// Null until the event has been recorded with a subject.
const void* LastFixtureSubject(const std::string& event);

}  // namespace Qel::Testing
