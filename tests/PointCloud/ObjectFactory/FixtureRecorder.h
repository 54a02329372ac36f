#pragma once

// A tiny shared library that fixture plug-ins and the tests both link, so that a test can count
// what happened inside a plug-in: "<library>:load", ":unload", ":create", ":delete".
extern "C" {
__attribute__((visibility("default"))) void TessikFixtureRecord(const char* event);
__attribute__((visibility("default"))) int TessikFixtureCount(const char* event);
}
