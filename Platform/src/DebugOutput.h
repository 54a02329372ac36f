#pragma once

// The stand-in for a debugger's message window: standard error.
namespace Qel::Platform {

// Writes the text in one call, adding no line end. A null text writes nothing.
void WriteToDebugger(const char* text);

}  // namespace Qel::Platform
